// The program's colour numbers as a terminal shows them, on terminals of 256, 16, 8 and no
// colours.
#include "term/terminal_colours.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <ostream>

namespace quentaro {

// Compares terminalColoursOf with a table of expected results for terminals of 256, 16, 8 and no
// colours, then runs through all the foregrounds to show that brightness and blinking survive the
// mapping. The last test covers the setting that refuses colour. This operator prints a result in
// failure messages; it stands outside the unnamed namespace, beside TerminalColours, so that
// googletest finds it by argument-dependent lookup.
static std::ostream& operator<<(std::ostream& out, const TerminalColours& shown) {
    return out << "{coloured " << shown.coloured << ", fg " << shown.foreground << ", bg "
               << shown.background << ", bold " << shown.bold << ", blink " << shown.blink
               << ", reverse " << shown.reverse << "}";
}

namespace {

// Distance from a dark colour to its bright partner: yellow is 3 in curses, bright yellow 3 + 8 =
// 11.
constexpr std::int16_t bright = 8;

// One program colour pair and its expected look. The two numberings swap red and blue: the
// program's 1 is blue and 4 red, while curses has red at 1 and blue at 4. Yellow and cyan change
// places likewise, 6 and 3 against 3 and 6.
struct ColourCase {
    // A foreground adds 8 for bright and 16 for blinking: 30 = 16 + 8 + 6 is blinking bright
    // yellow.
    Colours program;
    // 0 stands for a terminal without colours; the result then keeps foreground 7 on 0 and speaks
    // through bold, blink and reverse.
    int colourCount;
    TerminalColours expected;
};

// {coloured, foreground, background, bold, blink, reverse}
const ColourCase colourCases[] = {
    {{7, 0}, 256, {true, COLOR_WHITE, COLOR_BLACK, false, false, false}},
    {{0, 7}, 256, {true, COLOR_BLACK, COLOR_WHITE, false, false, false}},
    {{1, 0}, 16, {true, COLOR_BLUE, COLOR_BLACK, false, false, false}},
    {{4, 0}, 16, {true, COLOR_RED, COLOR_BLACK, false, false, false}},
    {{2, 0}, 16, {true, COLOR_GREEN, COLOR_BLACK, false, false, false}},
    {{3, 0}, 16, {true, COLOR_CYAN, COLOR_BLACK, false, false, false}},
    {{5, 0}, 16, {true, COLOR_MAGENTA, COLOR_BLACK, false, false, false}},
    {{6, 0}, 16, {true, COLOR_YELLOW, COLOR_BLACK, false, false, false}},
    {{7, 1}, 16, {true, COLOR_WHITE, COLOR_BLUE, false, false, false}},
    {{7, 4}, 16, {true, COLOR_WHITE, COLOR_RED, false, false, false}},
    {{7, 6}, 16, {true, COLOR_WHITE, COLOR_YELLOW, false, false, false}},
    // The title banner and the blinking prompt.
    {{14, 4}, 256, {true, COLOR_YELLOW + bright, COLOR_RED, false, false, false}},
    {{14, 4}, 16, {true, COLOR_YELLOW + bright, COLOR_RED, false, false, false}},
    {{14, 4}, 8, {true, COLOR_YELLOW, COLOR_RED, true, false, false}},
    {{30, 4}, 256, {true, COLOR_YELLOW + bright, COLOR_RED, false, true, false}},
    {{30, 4}, 8, {true, COLOR_YELLOW, COLOR_RED, true, true, false}},
    {{9, 0}, 16, {true, COLOR_BLUE + bright, COLOR_BLACK, false, false, false}},
    {{12, 0}, 16, {true, COLOR_RED + bright, COLOR_BLACK, false, false, false}},
    {{8, 0}, 8, {true, COLOR_BLACK, COLOR_BLACK, true, false, false}},
    {{15, 0}, 8, {true, COLOR_WHITE, COLOR_BLACK, true, false, false}},
    {{17, 0}, 8, {true, COLOR_BLUE, COLOR_BLACK, false, true, false}},
    {{20, 1}, 16, {true, COLOR_RED, COLOR_BLUE, false, true, false}},
    // Without colours: a light background is reverse video, a bright foreground bold.
    {{7, 0}, 0, {false, 7, 0, false, false, false}},
    {{0, 7}, 0, {false, 7, 0, false, false, true}},
    {{14, 4}, 0, {false, 7, 0, true, false, true}},
    {{30, 4}, 0, {false, 7, 0, true, true, true}},
};

TEST(TerminalColours, MapsThePaletteToTheTerminalsNumbering) {
    for (const ColourCase& c : colourCases)
        EXPECT_EQ(terminalColoursOf(c.program, c.colourCount), c.expected)
            << "colour " << c.program.foreground << " on " << c.program.background << " with "
            << c.colourCount << " terminal colours";
}

// On a 16-colour terminal every foreground is a colour of its own and blinking changes nothing
// else; on an 8-colour one the bright half shares the dark half's colour and is bold.
TEST(TerminalColours, EveryForegroundKeepsItsBrightnessAndBlink) {
    // Marks the terminal colours already given out. Sixteen foregrounds without a repeat in a
    // range of 16 use each colour exactly once.
    bool taken[16] = {};
    for (std::int16_t foreground = 0; foreground < 16; ++foreground) {
        const TerminalColours sixteen = terminalColoursOf({foreground, 0}, 16);
        // These two must stop the test, because the value indexes `taken` next.
        ASSERT_GE(sixteen.foreground, 0);
        ASSERT_LT(sixteen.foreground, 16);
        EXPECT_FALSE(taken[sixteen.foreground]) << "foreground " << foreground;
        taken[sixteen.foreground] = true;
        EXPECT_EQ(sixteen.foreground >= bright, foreground >= bright)
            << "foreground " << foreground;

        // The sum is an int, so the braces would reject it as narrowing without the cast.
        TerminalColours blinking =
            terminalColoursOf({static_cast<std::int16_t>(foreground + 16), 0}, 16);
        EXPECT_TRUE(blinking.blink) << "foreground " << foreground + 16;
        // With blink cleared, the comparison covers all the other members at once.
        blinking.blink = false;
        EXPECT_EQ(blinking, sixteen) << "foreground " << foreground + 16;

        const TerminalColours eight = terminalColoursOf({foreground, 0}, 8);
        // Foreground 12 is bright red, 9 on 16 colours; on 8 colours it becomes 9 % 8 = 1, plain
        // red, and bold carries the brightness.
        EXPECT_EQ(eight.foreground, sixteen.foreground % bright) << "foreground " << foreground;
        EXPECT_EQ(eight.bold, foreground >= bright) << "foreground " << foreground;
    }
}

TEST(TerminalColours, NoColourSetAndNotEmptyRefusesColour) {
    // A null pointer stands for an unset variable, and an empty value counts the same. Any other
    // text refuses colour, even "0", because the content is not interpreted.
    const struct {
        const char* noColour;
        bool refused;
    } cases[] = {{nullptr, false}, {"", false}, {"1", true}, {"0", true}, {"yes please", true}};
    for (const auto& c : cases)
        EXPECT_EQ(colourRefused(c.noColour), c.refused)
            << (c.noColour != nullptr ? c.noColour : "(unset)");
}

}  // namespace
}  // namespace quentaro
