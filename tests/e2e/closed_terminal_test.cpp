// The real program on a pseudo-terminal that is not its controlling terminal, so that closing
// the other side ends the input without a hangup signal: the end of input ends the run as a
// hangup does, and the model of --save-model is written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/shell_run.h"
#include "support/temporary_directory.h"
#include "term/pseudo_terminal.h"

namespace quentaro::testing {
namespace {

constexpr const char* startQuestion = "compare with your model (Y/N)?";
constexpr const char* menuPrompt = "Type first letter only to select menu item";
constexpr const char* displayPrompt = "Hit any key to return to menu";
// Velocities 1 and 2, thicknesses 10, the model displayed, then the menu again.
const std::string edits = "v1\r2\r\r\rt10\r\r\r\r\r\rd";

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// The model file a run given the same keys by --keys saves.
std::string savedByKeys(const TemporaryDirectory& directory) {
    const std::string keys = directory.file("keys");
    std::ofstream(keys, std::ios::binary) << "n" + edits + "xqy";
    const std::string saved = directory.file("expected.toml");
    const ShellRun run = runShell(std::string("'") + QUENTARO_BINARY + "' --keys " + quoted(keys) +
                                  " --save-model " + quoted(saved) + " >/dev/null 2>&1");
    EXPECT_EQ(run.status, 0);
    return fileText(saved);
}

TEST(ClosedTerminal, TheEndOfInputWritesTheModelAsAHangupDoes) {
    const TemporaryDirectory directory;
    const std::string expected = savedByKeys(directory);
    ASSERT_NE(expected.find("velocities = [1, 2]"), std::string::npos) << expected;
    const std::string saved = directory.file("saved.toml");
    std::ofstream(saved) << "old";
    const PtyRun run = runOnPseudoTerminal(
        [&] {
            ::setenv("TERM", "xterm", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::unsetenv("TMUX");
            // Giving up the controlling terminal hangs up this process, the session's leader,
            // once; after it no close of the terminal sends a signal.
            ::signal(SIGHUP, SIG_IGN);
            if (::ioctl(STDIN_FILENO, TIOCNOTTY) != 0) return 126;
            ::signal(SIGHUP, SIG_DFL);
            ::execl(QUENTARO_BINARY, QUENTARO_BINARY, "--graphics", "cells", "--save-model",
                    saved.c_str(), static_cast<char*>(nullptr));
            return 127;
        },
        {{startQuestion, "n"},
         {menuPrompt, edits},
         {displayPrompt, "x"},
         {menuPrompt, "", 0, true}});
    ASSERT_EQ(run.steps.size(), 4u);
    for (const PtyStepSeen& step : run.steps) EXPECT_TRUE(step.seen) << visible(run.output);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(fileText(saved), expected);
}

}  // namespace
}  // namespace quentaro::testing
