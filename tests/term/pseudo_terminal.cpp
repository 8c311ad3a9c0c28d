// forkpty(3), a poll loop on the master side, and the modes check made in the child.
#include "term/pseudo_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

#include "term/terminal_run.h"

namespace quentaro::testing {
namespace {

using Clock = std::chrono::steady_clock;

// How long a wait goes on before the run is taken to hang: no measure of speed, so far beyond
// any run on a loaded machine under the sanitizers; a run that is well returns long before.
constexpr auto hangBound = std::chrono::seconds(30);

// Reads what the terminal shows until `wanted` appears at or after `from` (or, with an empty
// `wanted`, until the child closes the terminal), until the hang bound.
std::size_t readUntil(int master, std::string& output, std::string_view wanted, std::size_t from) {
    const auto deadline = Clock::now() + hangBound;
    for (;;) {
        if (!wanted.empty()) {
            const std::size_t at = output.find(wanted, std::min(from, output.size()));
            if (at != std::string::npos) return at;
        }
        if (Clock::now() >= deadline) return std::string::npos;
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) continue;
        char buffer[8192];
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) return std::string::npos;
        output.append(buffer, static_cast<std::size_t>(got));
    }
}

// Whether the terminal echoes, reads whole lines and turns CR into LF again, and has every mode
// it had before the front end started.
bool modesRestored(const termios& before) {
    termios modes{};
    if (::tcgetattr(STDIN_FILENO, &modes) != 0) return false;
    // The three flags are tested by themselves because equality alone would also hold if the
    // terminal had been raw from the start.
    return (modes.c_lflag & ECHO) != 0 && (modes.c_lflag & ICANON) != 0 &&
           (modes.c_iflag & ICRNL) != 0 && modes.c_iflag == before.c_iflag &&
           modes.c_oflag == before.c_oflag && modes.c_cflag == before.c_cflag &&
           modes.c_lflag == before.c_lflag &&
           std::equal(std::begin(modes.c_cc), std::end(modes.c_cc), std::begin(before.c_cc));
}

void takeStep(int& master, pid_t child, const PtyStep& step) {
    if (step.closes) {
        ::close(master);
        master = -1;
        return;
    }
    if (step.signal != 0) {
        ::kill(child, step.signal);
        return;
    }
    const ssize_t written = ::write(master, step.typed.data(), step.typed.size());
    EXPECT_EQ(written, static_cast<ssize_t>(step.typed.size())) << visible(step.typed);
}

// A child that has not ended within the hang bound after its terminal closed never will by
// itself.
void waitOrKill(pid_t child, int& status) {
    const auto deadline = Clock::now() + hangBound;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return;
        }
        ::poll(nullptr, 0, 20);
    }
}

}  // namespace

PtyRun runOnPseudoTerminal(const std::function<int()>& child, const std::vector<PtyStep>& steps) {
    int master = -1;
    winsize size{25, 80, 0, 0};
    std::fflush(nullptr);  // the child must not write the parent's buffered output again
    const auto started = Clock::now();
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) throw std::runtime_error("forkpty failed");
    if (pid == 0) ::_exit(child());
    PtyRun run;
    std::size_t from = 0;
    auto stepAt = started;
    for (const PtyStep& step : steps) {
        PtyStepSeen seen;
        seen.at = step.awaited.empty() ? from : readUntil(master, run.output, step.awaited, from);
        seen.seen = seen.at != std::string::npos;
        stepAt = Clock::now();
        seen.after = std::chrono::duration_cast<std::chrono::milliseconds>(stepAt - started);
        if (seen.seen) from = seen.at + step.awaited.size();
        run.steps.push_back(seen);
        takeStep(master, pid, step);
        if (master < 0) break;
    }
    if (master >= 0) {
        readUntil(master, run.output, "", 0);
        ::close(master);
    }
    run.typedToEnd = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stepAt);
    int status = 0;
    waitOrKill(pid, status);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

PtyRun runFrontEnd(const std::function<int(Console&)>& program, const std::vector<PtyStep>& steps,
                   const FrontEndSettings& settings) {
    return runOnPseudoTerminal(
        [&] {
            ::setenv("TERM", "xterm", 1);
            ::setenv("LC_ALL", settings.locale, 1);
            if (settings.insideTmux)
                ::setenv("TMUX", "/tmp/tmux-1000/default,1,0", 1);
            else
                ::unsetenv("TMUX");
            termios before{};
            ::tcgetattr(STDIN_FILENO, &before);
            int status = 0;
            try {
                // An exception that got past this function would unwind the child into the test
                // code above it instead of reaching _exit.
                status = runInTerminal(settings.graphics, program);
            } catch (const std::runtime_error&) {
                status = exceptionPassedOn;
            }
            // A passed-on exception gives 20 with the modes restored and 21 without. An exit code
            // has eight bits, so a status above 25 would not survive.
            return status * 10 + (modesRestored(before) ? 0 : 1);
        },
        steps);
}

std::string visible(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '\x1b') {
            // Bytes from 0x80 up are copied as they are by the last branch, which keeps UTF-8 text
            // readable.
            text += "\\e";
        } else if (code < 0x20 || code == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
            text += escaped;
        } else {
            text += byte;
        }
    }
    return text;
}

}  // namespace quentaro::testing
