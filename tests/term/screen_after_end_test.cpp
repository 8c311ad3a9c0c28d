// The last screen written for the shell after the program ends in an error.
#include "term/screen_after_end.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace quentaro {
namespace {

using Fixture = testing::ScriptedConsole;

TEST(ScreenAfterEnd, KeepsRowsUpToTheLastWrittenOneWithoutTrailingBlanks) {
    Fixture f("");
    f.console.clearScreen();
    f.console.printText("Error #       11            on line       1234", LineEnd::yes);
    f.console.setCursor(3, 5);
    f.console.printText("x  ");
    EXPECT_EQ(screenForShell(f.console, true),
              "Error #       11            on line       1234\n\n    x\n");
}

TEST(ScreenAfterEnd, ABlankScreenGivesNothing) {
    Fixture f("");
    f.console.clearScreen();
    EXPECT_EQ(screenForShell(f.console, true), "");
}

TEST(ScreenAfterEnd, TheGraphicsScreenIsWrittenAsTheTerminalShowsIt) {
    Fixture f("");
    f.console.graphicsMode();
    f.console.setCursor(2, 1);
    f.console.printText("Hi");
    f.console.graphics().setPixel(16, 8, 1);  // top left pixel of row 2, column 3
    EXPECT_EQ(screenForShell(f.console, true), "\nHi\u2801\n");
    EXPECT_EQ(screenForShell(f.console, false), "\nHi.\n");
}

}  // namespace
}  // namespace quentaro
