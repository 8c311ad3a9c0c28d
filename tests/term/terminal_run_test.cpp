// The terminal front end on a pseudo-terminal: keys typed at it reach the program decoded, and
// the terminal comes back in its modes and out of full-screen mode however the program ends.
#include "term/terminal_run.h"

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "term/pseudo_terminal.h"

namespace quentaro {
namespace {

using testing::exceptionPassedOn;
using testing::FrontEndSettings;
using testing::PtyRun;
using testing::restoredWith;

constexpr std::string_view enterFullScreen = "\x1b[?1049h";
constexpr std::string_view leaveFullScreen = "\x1b[?1049l";

// `typed` is written to the terminal once `prompt` has been shown.
PtyRun runOnPseudoTerminal(const std::function<int(Console&)>& program, std::string_view prompt,
                           std::string_view typed, const char* locale = "C") {
    FrontEndSettings settings;
    settings.locale = locale;
    return testing::runFrontEnd(program, {{std::string(prompt), std::string(typed)}}, settings);
}

int programReadingOneKey(Console& console, char expected) {
    console.setCursor(5, 10);
    console.printText("Press a key:");
    return console.readKey() == expected ? 3 : 4;
}

TEST(TerminalRun, TypedKeysReachTheProgramDecoded) {
    const struct {
        const char* typed;
        char key;
    } cases[] = {
        {"y", 'y'},       {"\r", '\r'},     {"\x7f", '\b'},   {"\x08", '\b'},   {"\x1b", '\x1b'},
        {"\x1bOA", '\0'}, {"\x1b[A", '\0'}, {"\x1b[D", '\0'}, {"\x1bOP", '\0'}, {"\x1b[15~", '\0'},
    };
    for (const auto& c : cases) {
        const PtyRun run = runOnPseudoTerminal(
            [&](Console& console) { return programReadingOneKey(console, c.key); },
            "Press a key:", c.typed);
        EXPECT_EQ(run.exitCode, restoredWith(3)) << ::testing::PrintToString(std::string(c.typed));
    }
}

// A character beyond ASCII matches no command, and the key typed after it arrives on its own, in
// a UTF-8 locale and in one that does not know the character.
TEST(TerminalRun, CharactersBeyondAsciiAreKeysWithoutText) {
    const struct {
        const char* locale;
        const char* typed;
    } cases[] = {{"C.UTF-8", "\xc3\xa9y"}, {"C", "\xc3\xa9y"}, {"C", "\xe9y"}};
    for (const auto& c : cases) {
        const PtyRun run = runOnPseudoTerminal(
            [](Console& console) {
                console.printText("Press a key:");
                char key = '\0';
                while ((key = console.readKey()) == '\0') {
                }
                return key == 'y' ? 3 : 4;
            },
            "Press a key:", c.typed, c.locale);
        EXPECT_EQ(run.exitCode, restoredWith(3))
            << c.locale << " " << ::testing::PrintToString(std::string(c.typed));
    }
}

// ESC alone is taken as the key after a short wait for more bytes, not after ncurses' default
// of a second.
TEST(TerminalRun, EscapeIsDecodedAtOnce) {
    const PtyRun run =
        runOnPseudoTerminal([](Console& console) { return programReadingOneKey(console, '\x1b'); },
                            "Press a key:", "\x1b");
    EXPECT_EQ(run.exitCode, restoredWith(3));
    EXPECT_LT(run.typedToEnd.count(), 700);
}

int programShowingGraphics(Console& console) {
    console.graphicsMode();
    console.graphics().setPixel(0, 0, 1);  // the top left dot of cell (1, 1)
    console.setCursor(3, 5);
    console.printText("Hi");
    console.readKey();
    return 0;
}

// The graphics screen shows drawn pixels as braille where the locale is UTF-8, and no byte
// beyond ASCII elsewhere.
TEST(TerminalRun, GraphicsCellsFollowTheLocalesCharacterSet) {
    const std::string braille = "\u2801";
    const PtyRun utf8 = runOnPseudoTerminal(programShowingGraphics, "Hi", "x", "C.UTF-8");
    EXPECT_EQ(utf8.exitCode, restoredWith(0));
    EXPECT_NE(utf8.output.find(braille), std::string::npos)
        << ::testing::PrintToString(utf8.output);
    const PtyRun ascii = runOnPseudoTerminal(programShowingGraphics, "Hi", "x", "C");
    EXPECT_EQ(ascii.exitCode, restoredWith(0));
    for (char c : ascii.output)
        ASSERT_EQ(static_cast<unsigned char>(c) & 0x80u, 0u)
            << ::testing::PrintToString(ascii.output);
}

// While the program runs, Ctrl-S and Ctrl-Q are keys and Ctrl-C still interrupts.
TEST(TerminalRun, FlowControlIsOffAndSignalKeysStayOnWhileTheProgramRuns) {
    const PtyRun run = runOnPseudoTerminal(
        [](Console& console) {
            programReadingOneKey(console, 'x');
            termios modes{};
            if (::tcgetattr(STDIN_FILENO, &modes) != 0) return 5;
            const bool flowControl = (modes.c_iflag & (IXON | IXOFF)) != 0;
            const bool signalKeys = (modes.c_lflag & ISIG) != 0;
            return !flowControl && signalKeys ? 3 : 4;
        },
        "Press a key:", "x");
    EXPECT_EQ(run.exitCode, restoredWith(3));
}

TEST(TerminalRun, ANormalEndLeavesFullScreenModeAndRestoresTheModes) {
    const PtyRun run = runOnPseudoTerminal(
        [](Console& console) { return programReadingOneKey(console, 'q') == 3 ? 0 : 5; },
        "Press a key:", "q");
    EXPECT_EQ(run.exitCode, restoredWith(0));
    const std::size_t entered = run.output.rfind(enterFullScreen);
    ASSERT_NE(entered, std::string::npos) << ::testing::PrintToString(run.output);
    EXPECT_NE(run.output.find(leaveFullScreen, entered), std::string::npos)
        << ::testing::PrintToString(run.output);
}

TEST(TerminalRun, AnExceptionIsPassedOnWithTheTerminalRestored) {
    const PtyRun run = runOnPseudoTerminal(
        [](Console& console) -> int {
            programReadingOneKey(console, 'x');
            throw std::runtime_error("stop");
        },
        "Press a key:", "x");
    EXPECT_EQ(run.exitCode, restoredWith(exceptionPassedOn));
    const std::size_t entered = run.output.rfind(enterFullScreen);
    ASSERT_NE(entered, std::string::npos) << ::testing::PrintToString(run.output);
    EXPECT_NE(run.output.find(leaveFullScreen, entered), std::string::npos)
        << ::testing::PrintToString(run.output);
}

TEST(TerminalRun, AnErrorEndLeavesTheLastScreenReadableInTheShell) {
    const PtyRun run = runOnPseudoTerminal(
        [](Console& console) {
            programReadingOneKey(console, 'x');
            console.clearScreen();
            console.printText("Error #       53", LineEnd::yes);
            return 1;
        },
        "Press a key:", "x");
    EXPECT_EQ(run.exitCode, restoredWith(1));
    const std::size_t left = run.output.rfind(leaveFullScreen);
    ASSERT_NE(left, std::string::npos) << ::testing::PrintToString(run.output);
    EXPECT_NE(run.output.find("Error #       53", left), std::string::npos)
        << ::testing::PrintToString(run.output);
}

}  // namespace
}  // namespace quentaro
