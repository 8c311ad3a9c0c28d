// The terminal type opened: TERM where it is described, else the first described fallback; and
// the look-up in this machine's terminfo database.
#include "term/terminal_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quentaro {
namespace {

// Checks the choice against made-up sets of described names, passed in as a predicate, so that the
// result does not depend on the machine; a second test asks the real database.
TEST(TerminalType, TermComesFirstThenTheFallbacksInOrder) {
    const struct {
        const char* requested;
        std::set<std::string> described;
        const char* chosen;
        // True only when a name other than the requested one was chosen; with nothing described
        // the name is empty and this stays false.
        bool fallback;
    } cases[] = {
        {"xterm-kitty", {"xterm-kitty", "xterm-256color", "xterm"}, "xterm-kitty", false},
        {"dumb", {"dumb", "xterm-256color"}, "dumb", false},
        {"xterm-kitty", {"xterm-256color", "xterm"}, "xterm-256color", true},
        {"foot", {"xterm"}, "xterm", true},
        {"alacritty", {}, "", false},
    };
    for (const auto& c : cases) {
        const TerminalTypeChoice choice = chooseTerminalType(
            c.requested, [&](const std::string& name) { return c.described.contains(name); });
        EXPECT_EQ(choice.name, c.chosen) << c.requested;
        EXPECT_EQ(choice.fallback, c.fallback) << c.requested;
    }
}

TEST(TerminalType, TheLookUpReadsThisMachinesTerminfo) {
    // These two need entries for xterm and dumb installed where the test runs.
    EXPECT_TRUE(terminalTypeDescribed("xterm"));
    EXPECT_TRUE(terminalTypeDescribed("dumb"));
    EXPECT_FALSE(terminalTypeDescribed("no-such-terminal"));
    EXPECT_FALSE(terminalTypeDescribed(""));
}

}  // namespace
}  // namespace quentaro
