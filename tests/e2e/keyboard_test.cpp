// The real program on a pseudo-terminal in a UTF-8 locale, typed at as a user types: bytes that
// are no UTF-8 cost one ignored key each, and Ctrl-S is a key like any other, not a pause.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "term/pseudo_terminal.h"

namespace quentaro::testing {
namespace {

constexpr const char* startQuestion = "compare with your model (Y/N)?";
constexpr const char* menuPrompt = "Type first letter only to select menu item";
constexpr const char* exitQuestion = "Exit program (Y/N)?";

// The program from its start screen: `typed` there, then (once the menu shows) "q" and "y".
PtyRun runFromStartScreen(const std::string& typed) {
    return runOnPseudoTerminal(
        [] {
            ::setenv("TERM", "xterm", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::unsetenv("TMUX");
            ::execl(QUENTARO_BINARY, QUENTARO_BINARY, "--graphics", "cells",
                    static_cast<char*>(nullptr));
            return 127;
        },
        {{startQuestion, typed}, {menuPrompt, "q"}, {exitQuestion, "y"}});
}

void expectMenuThenEnd(const PtyRun& run, const std::string& typed) {
    ASSERT_EQ(run.steps.size(), 3u);
    EXPECT_TRUE(run.steps[0].seen) << visible(run.output);
    EXPECT_TRUE(run.steps[1].seen) << "the menu did not come after " << visible(typed) << "\n"
                                   << visible(run.output);
    EXPECT_TRUE(run.steps[2].seen) << visible(typed);
    EXPECT_EQ(run.exitCode, 0) << visible(typed);
}

TEST(Keyboard, AnInvalidUtf8SequenceIsOneIgnoredKey) {
    const std::vector<std::string> sequences{
        "\xe9", "\xff", "\xfe", "\x80", "\xc3", "\xe2\x82", "\xed\xa0\x80", "\xc0\xaf",
    };
    for (const std::string& sequence : sequences) {
        const std::string typed = sequence + "n";
        expectMenuThenEnd(runFromStartScreen(typed), typed);
    }
}

// With the terminal's flow control on, Ctrl-S would stop all output until Ctrl-Q.
TEST(Keyboard, CtrlSDoesNotFreezeTheScreen) {
    const std::string typed = "\x13n";
    expectMenuThenEnd(runFromStartScreen(typed), typed);
}

}  // namespace
}  // namespace quentaro::testing
