// Output placement, line fitting, scrolling and line entry of the virtual console.
#include "console/console.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scripted_console.h"

namespace quentaro {
namespace {

using Fixture = testing::ScriptedConsole;

// Drives a console through a scripted keyboard and checks what ends up in its cells. A test builds
// a fixture from the keys to be typed, places the cursor, prints or reads, then looks at the text
// by row and column (both counted from 1) and at the cursor. Cursor, colours and cells are shared
// state, so the order of calls matters: the position left by one print is where the next one
// starts. Tests without input pass an empty script.
TEST(ConsoleOutput, NumbersCarryTheirTrailingBlank) {
    Fixture f("");
    f.console.setCursor(3, 1);
    f.console.printNumber(0.5f);
    f.console.printNumber(-12.0f);
    f.console.printNumber(24.0f, LineEnd::yes);
    // A number is a sign place, its digits and one blank: " .5 ", "-12 " and " 24 " are four
    // characters each, which makes the twelve compared here.
    EXPECT_EQ(f.textAt(3, 1, 12), " .5 -12  24 ");
    EXPECT_EQ(f.console.cursorRow(), 4);
    EXPECT_EQ(f.console.cursorColumn(), 1);
}

TEST(ConsoleOutput, TextLongerThanTheRestOfTheRowStartsOnTheNextRow) {
    Fixture f("");
    f.console.setCursor(5, 76);
    f.console.printNumber(123456.0f);  // " 123456 " is 8 characters, 5 columns are left
    EXPECT_EQ(f.textAt(5, 76, 5), "     ");
    EXPECT_EQ(f.textAt(6, 1, 8), " 123456 ");
    f.console.setCursor(7, 75);
    f.console.printText("123456");  // exactly fills columns 75 to 80
    EXPECT_EQ(f.textAt(7, 75, 6), "123456");
    // Filling column 80 does not move the cursor down by itself; the row changes only when
    // something more is written or the line is ended.
    EXPECT_EQ(f.console.cursorRow(), 7);
}

TEST(ConsoleOutput, ATextFillingTheRowEndsWithOneLineEnd) {
    Fixture f("");
    f.console.setCursor(2, 1);
    f.console.printText(std::string(80, 'x'), LineEnd::yes);
    // Row 3, not row 4: the full row and the requested line end together cost one step, otherwise
    // a blank row would follow each text of exactly 80 characters.
    EXPECT_EQ(f.console.cursorRow(), 3);
    EXPECT_EQ(f.console.cursorColumn(), 1);
}

TEST(ConsoleOutput, TextLongerThanARowContinuesOnTheNext) {
    Fixture f("");
    f.console.setCursor(2, 1);
    // No single row can hold 85 characters, so the text is split: 80 on row 2 and 5 on row 3, with
    // the cursor left in column 6.
    f.console.printText(std::string(85, 'a'));
    EXPECT_EQ(f.textAt(3, 1, 6), "aaaaa ");
    EXPECT_EQ(f.console.cursorColumn(), 6);
}

TEST(ConsoleOutput, LineEndOnRow24Or25ScrollsRowsOneTo24Only) {
    // Both rows scroll the same area. Ending row 24 moves "end" up to row 23; ending row 25 leaves
    // "end" where it was written, and the cursor goes to row 24 in either case.
    for (const std::int16_t lastRow : {std::int16_t{24}, std::int16_t{25}}) {
        Fixture f("");
        f.console.setCursor(1, 1);
        f.console.printText("top");
        f.console.setCursor(2, 1);
        f.console.printText("second");
        f.console.setCursor(25, 1);
        f.console.printText("bottom");
        f.console.setCursor(lastRow, 10);
        f.console.printText("end", LineEnd::yes);
        EXPECT_EQ(f.textAt(1, 1, 6), "second") << "row " << lastRow;
        EXPECT_EQ(f.textAt(25, 1, 12), lastRow == 25 ? "bottom   end" : "bottom      ")
            << "row " << lastRow;
        EXPECT_EQ(f.textAt(24, 1, 6), "      ") << "row " << lastRow;
        EXPECT_EQ(f.console.cursorRow(), 24);
        EXPECT_EQ(f.console.cursorColumn(), 1);
    }
}

TEST(ConsoleOutput, PrintUsingWritesLiteralTextThenTheFieldAndEndsTheLine) {
    Fixture f("");
    f.console.setCursor(10, 11);
    f.console.printUsing("(G)eophone spacing  . . . . . :###.#", 10.0f);
    EXPECT_EQ(f.textAt(10, 11, 36), "(G)eophone spacing  . . . . . : 10.0");
    EXPECT_EQ(f.console.cursorRow(), 11);
    f.console.setCursor(13, 11);
    // The field ##.# is four columns wide and 100.0 needs five, so a percent sign and the whole
    // number are written, six characters after the 32 of literal text.
    f.console.printUsing("(V)elocity layer 1  . . . . . : ##.#", 100.0f);
    EXPECT_EQ(f.textAt(13, 11, 38), "(V)elocity layer 1  . . . . . : %100.0");
}

TEST(ConsoleOutput, ClearScreenUsesTheCurrentColoursAndHomesTheCursor) {
    Fixture f("");
    f.console.setColour(bannerColours);
    f.console.setCursor(9, 9);
    f.console.clearScreen();
    // The last cell is checked because clearing, unlike scrolling, also covers row 25.
    EXPECT_EQ(f.console.text().cell(25, 80).colours, bannerColours);
    EXPECT_EQ(f.console.cursorRow(), 1);
    EXPECT_EQ(f.console.cursorColumn(), 1);
}

struct LineCase {
    const char* keys;
    const char* result;
    const char* echo;  // row 5 from column 10 afterwards
};

TEST(ConsoleReadLine, EchoEditingAndItems) {
    // Backspace on an empty entry does nothing, ESC wipes the entry and its echo, and a tab is
    // dropped. Outer blanks are echoed but are not part of the result, so "  padded  " shows its
    // leading blanks and returns "padded".
    const LineCase cases[] = {
        {"12.5\r", "12.5", "12.5    "},
        {"abc\b\bx\r", "ax", "ax      "},
        {"\b\bq\r", "q", "q       "},
        {"hello\x1bok\r", "ok", "ok      "},
        {"  padded  \r", "padded", "  padded"},
        {"a\tb\r", "ab", "ab      "},
        {"\r", "", "        "},
    };
    for (const auto& c : cases) {
        Fixture f(c.keys);
        f.console.setCursor(5, 10);
        EXPECT_EQ(f.console.readLine(), c.result) << "keys " << c.keys;
        EXPECT_EQ(f.textAt(5, 10, 8), c.echo) << "keys " << c.keys;
        EXPECT_EQ(f.console.cursorRow(), 6) << "keys " << c.keys;
        EXPECT_EQ(f.console.cursorColumn(), 1) << "keys " << c.keys;
    }
}

TEST(ConsoleReadLine, EscapeOnAnEmptyLineGivesNoTextWhereAWayOutIsOffered) {
    // No text (ESC on an empty entry) and an empty text (ENTER alone) are different results. ESC
    // with something typed only wipes it, so "ab" needs a second ESC to leave. Literals are split
    // after \x1b where the next character is a hex digit, as the escape would otherwise swallow
    // it.
    const struct {
        const char* keys;
        std::optional<std::string> result;
    } cases[] = {
        {"\x1b", std::nullopt},
        {"ab\x1b\x1b", std::nullopt},
        {"ab\b\b\x1b", std::nullopt},
        {"ab\x1b"
         "cd\r",
         "cd"},
        {"\r", ""},
        {"x\r", "x"},
    };
    for (const auto& c : cases) {
        Fixture f(c.keys);
        f.console.setCursor(5, 10);
        EXPECT_EQ(f.console.readLineOrEscape(), c.result) << "keys " << c.keys;
        // The padding is computed as 2 minus the length in an unsigned type, so results in the
        // table must stay within two characters.
        EXPECT_EQ(f.textAt(5, 10, 2),
                  c.result ? *c.result + std::string(2 - c.result->size(), ' ') : "  ")
            << "keys " << c.keys;
    }
    // Where no way out is offered, ESC on an empty line does nothing.
    Fixture plain(
        "\x1b\x1b"
        "7\r");
    EXPECT_EQ(plain.console.readLine(), "7");
}

TEST(ConsoleReadLine, MoreThanOneItemAsksToRedoFromStart) {
    // The first entry holds two items and is refused as a whole; only the second one is returned.
    // It is typed at the start of row 7, below the message, and not at column 10 again.
    Fixture f("1,2\r7\r");
    f.console.setCursor(5, 10);
    EXPECT_EQ(f.console.readLine(), "7");
    EXPECT_EQ(f.textAt(5, 10, 3), "1,2");
    EXPECT_EQ(f.textAt(6, 1, 16), "?Redo from start");
    EXPECT_EQ(f.textAt(7, 1, 1), "7");
}

TEST(ConsoleReadLine, EchoWrapsAndBackspaceReturnsAcrossTheRowEnd) {
    // From column 78, a, b and c fill the row and d lands on row 4, column 1. The three backspaces
    // remove d, then c in column 80, then b.
    Fixture f("abcd\b\b\b\r");
    f.console.setCursor(3, 78);
    EXPECT_EQ(f.console.readLine(), "a");
    EXPECT_EQ(f.textAt(3, 78, 3), "a  ");
    EXPECT_EQ(f.textAt(4, 1, 1), " ");
}

TEST(ConsoleReadLine, AtMost255CharactersAreTaken) {
    // The last 45 digits are ignored, yet ENTER is still accepted after them and ends the entry.
    Fixture f(std::string(300, '7') + "\r");
    f.console.setCursor(1, 1);
    EXPECT_EQ(f.console.readLine(), std::string(255, '7'));
}

TEST(ConsoleReadLine, ScrollingKeepsBackspaceOnTheEchoedCells) {
    // Eighty characters fill the first row and five go to the next. Six backspaces take those five
    // and the one in column 80, which leaves 79.
    Fixture f(std::string(85, 'z') + "\b\b\b\b\b\b\r");
    f.console.setCursor(24, 1);
    EXPECT_EQ(f.console.readLine(), std::string(79, 'z'));
    // The entry scrolled once when it passed the end of row 24; the backspaces went back
    // across the row end onto the scrolled cells, so ENTER needs no further scroll.
    EXPECT_EQ(f.textAt(23, 78, 3), "zz ");
    EXPECT_EQ(f.textAt(24, 1, 5), "     ");
    EXPECT_EQ(f.console.cursorRow(), 24);
}

TEST(ConsoleReadKey, ReturnsTheKeyWithoutEcho) {
    Fixture f("x\r\x1b");
    f.console.setCursor(4, 4);
    EXPECT_EQ(f.console.readKey(), 'x');
    EXPECT_EQ(f.console.readKey(), '\r');
    EXPECT_EQ(f.console.readKey(), '\x1b');
    EXPECT_EQ(f.textAt(4, 4, 1), " ");
    // A read past the end of the script throws instead of waiting, so a test that asks for too
    // many keys fails rather than hangs.
    EXPECT_THROW(f.console.readKey(), KeysExhausted);
}

TEST(ConsoleGraphics, TextIsDrawnIntoCellsAndTextModeComesBackCleared) {
    Fixture f("");
    f.console.setCursor(2, 2);
    f.console.printText("keep");
    f.console.graphicsMode();
    f.console.setCursor(3, 5);
    f.console.printText("SP", LineEnd::yes);
    EXPECT_EQ(f.console.graphics().cellCharacter(3, 5), 'S');
    EXPECT_EQ(f.console.graphics().cellPixels(3, 6), glyphFor('P'));
    // Returning to text mode does not restore what was there before: "keep" was printed before the
    // switch and is gone.
    f.console.textMode();
    EXPECT_FALSE(f.console.graphicsShown());
    EXPECT_EQ(f.textAt(2, 2, 4), "    ");
}

}  // namespace
}  // namespace quentaro
