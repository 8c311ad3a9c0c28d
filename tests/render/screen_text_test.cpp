// The screen as text: the one reading of the console that the key file's dump, the screen left
// after an error end and the tests use.
#include "render/screen_text.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace quentaro {
namespace {

using Fixture = testing::ScriptedConsole;

TEST(ScreenText, TextCellsShowPrintableAsciiAndAQuestionMarkElse) {
    const struct {
        char character;
        char shown;
    } cases[] = {{'A', 'A'},    {' ', ' '},    {'~', '~'},   {'\0', '?'},
                 {'\x1b', '?'}, {'\x7f', '?'}, {'\xc4', '?'}};
    for (const auto& c : cases) {
        // Going through unsigned char makes '\xc4' trace as 196 even where char is signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.character)));
        EXPECT_EQ(shownTextCharacter(c.character), c.shown);
    }
}

// The cursor is given as row and column counted from 1, so (2, 3) leaves one empty line and two
// leading blanks. The blanks after "b" must vanish, while those before "z" in the last column must
// stay.
TEST(ScreenText, GivesTwentyFiveLinesWithoutTrailingBlanks) {
    Fixture f("");
    f.console.clearScreen();
    f.console.setCursor(2, 3);
    f.console.printText("a\x01 b   ");
    f.console.setCursor(25, 80);
    f.console.printText("z");
    const std::string text = screenAsText(f.console);
    // One newline ends row 1, 23 end rows 2 to 24 and the last ends row 25, which makes 25 in all.
    // The control character 1 shows as '?'.
    EXPECT_EQ(text, "\n  a? b" + std::string(23, '\n') + std::string(79, ' ') + "z\n");
}

TEST(ScreenText, TheGraphicsScreenShowsCharactersAndDotsAsTheTerminalDoes) {
    Fixture f("");
    f.console.graphicsMode();
    GraphicsScreen& graphics = f.console.graphics();
    graphics.drawCharacter(1, 1, 'H');
    graphics.drawCharacter(1, 2, 'i');
    graphics.setPixel(16, 0, 1);  // top left pixel of row 1, column 3
    const struct {
        std::int16_t column;
        bool utf8;
        std::string shown;
    } cells[] = {
        {1, true, "H"}, {2, false, "i"}, {3, true, "\u2801"}, {3, false, "."}, {4, true, " "}};
    // Column 3 is read twice to show that the UTF-8 choice changes a drawn pixel from a braille
    // dot to a full stop, while written characters are unaffected.
    for (const auto& cell : cells) {
        SCOPED_TRACE("column " + std::to_string(cell.column) + (cell.utf8 ? " utf8" : " ascii"));
        EXPECT_EQ(cellAsText(f.console, 1, cell.column, cell.utf8), cell.shown);
    }
    // Without UTF-8 the pixel becomes '.', and the 24 empty rows below still give a newline each.
    EXPECT_EQ(screenAsText(f.console, false), "Hi." + std::string(25, '\n'));
}

}  // namespace
}  // namespace quentaro
