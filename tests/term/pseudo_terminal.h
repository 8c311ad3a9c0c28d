// A child process on an 80 x 25 pseudo-terminal, driven like a user at a terminal: the test
// waits for a text to be shown, then types keys (or sends a signal), and reads every byte the
// child wrote until it ends. For the front end's tests and for runs of the program itself.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "render/graphics_way.h"

namespace quentaro::testing {

struct PtyStep {
    std::string awaited;  // searched after where the step before found its text; "" at once
    std::string typed;    // written to the terminal once `awaited` has been shown
    int signal = 0;       // sent to the child instead, when not 0
    bool closes = false;  // instead, the test's side of the terminal closed, as a window is;
                          // the last step, after which only the child's end is awaited
};

struct PtyStepSeen {
    bool seen = false;
    std::size_t at = std::string::npos;  // where `awaited` starts in the output
    std::chrono::milliseconds after{0};  // since the child was started
};

struct PtyRun {
    std::string output;
    int exitCode = -1;  // -1 when the child did not exit by itself
    int signal = 0;     // the signal that ended the child, if one did
    std::vector<PtyStepSeen> steps;
    std::chrono::milliseconds typedToEnd{0};  // from the last step to the child's end
};

// `child` runs in the child with the pseudo-terminal as its standard input and output and
// returns its exit code. A step waits for its text up to the bound on a hang (30 seconds).
PtyRun runOnPseudoTerminal(const std::function<int()>& child, const std::vector<PtyStep>& steps);

struct FrontEndSettings {
    const char* locale = "C";
    GraphicsRequest graphics = GraphicsRequest::cells;
    bool insideTmux = false;  // TMUX set in the child's environment
};

// The status the child reports when runInTerminal passed the program's std::runtime_error on.
constexpr int exceptionPassedOn = 2;

// runInTerminal(settings.graphics, program) in a child on a terminal of type xterm. The child's
// exit code is the program's status times 10, plus 1 if the terminal's modes are not exactly
// those it had before.
PtyRun runFrontEnd(const std::function<int(Console&)>& program, const std::vector<PtyStep>& steps,
                   const FrontEndSettings& settings = {});

// The exit code of a front-end child whose program ended with `status`, its modes restored.
inline int restoredWith(int status) {
    return status * 10;
}

// Escape characters and other control bytes made readable for failure messages.
std::string visible(std::string_view bytes);

}  // namespace quentaro::testing
