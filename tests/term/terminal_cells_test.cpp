// What the terminal shows for a cell: text characters, and the graphics cells of the right
// place in the 80 x 25 grid.
#include "term/terminal_cells.h"

#include <gtest/gtest.h>

#include "render/graphics_cells.h"

namespace quentaro {
namespace {

TEST(TerminalCells, TextCellsShowPrintableAsciiAndAQuestionMarkElse) {
    const struct {
        char character;
        wchar_t shown;
    } cases[] = {{'A', L'A'},    {' ', L' '},    {'~', L'~'},   {'\0', L'?'},
                 {'\x1b', L'?'}, {'\x7f', L'?'}, {'\xc4', L'?'}};
    for (const auto& c : cases)
        EXPECT_EQ(textCellCharacter(c.character), c.shown)
            << "byte " << static_cast<int>(static_cast<unsigned char>(c.character));
}

struct CellPlace {
    std::int16_t row;
    std::int16_t column;
};

const CellPlace places[] = {{1, 1}, {1, 80}, {13, 40}, {25, 1}, {25, 80}};

// Each cell shows its own pixels and character: a character written into it, and a pixel lit
// in its top left corner only in the cell whose pixel column is 8 x (column - 1).
TEST(TerminalCells, GraphicsCellsAreTakenFromTheirOwnPlace) {
    for (const CellPlace& place : places) {
        GraphicsScreen graphics;
        graphics.drawCharacter(place.row, place.column, 'K');
        EXPECT_EQ(graphicsCellText(graphics, place.row, place.column, true), "K")
            << "row " << place.row << " column " << place.column;

        graphics.clear();
        graphics.setPixel(8 * (place.column - 1), 8 * (place.row - 1), 1);
        EXPECT_EQ(graphicsCellCharacter(graphics, place.row, place.column, true), L'\x2801')
            << "row " << place.row << " column " << place.column;
        EXPECT_EQ(graphicsCellCharacter(graphics, place.row, place.column, false), L'.')
            << "row " << place.row << " column " << place.column;
        for (const CellPlace& other : places) {
            if (other.row == place.row && other.column == place.column) continue;
            EXPECT_EQ(graphicsCellText(graphics, other.row, other.column, true), " ")
                << "pixel in row " << place.row << " column " << place.column << " shown in row "
                << other.row << " column " << other.column;
        }
    }
}

// The wide character is the one the cell's UTF-8 picture holds, across the braille block.
TEST(TerminalCells, BrailleBecomesItsWideCharacter) {
    GraphicsScreen graphics;
    graphics.drawLine({8, 8}, {15, 15}, 1);  // a falling diagonal through cell (2, 2)
    const std::string utf8 = graphicsCellText(graphics, 2, 2, true);
    ASSERT_EQ(utf8, renderGraphicsCell(graphics.cellPixels(2, 2), '\0', true));
    // Dots 1 and 2 (left column, upper half), 6 and 8 (right column, lower half): bits 0, 1, 5
    // and 7.
    EXPECT_EQ(graphicsCellCharacter(graphics, 2, 2, true), L'\x28A3') << utf8;
    for (int y = 16; y < 24; ++y)
        for (int x = 16; x < 24; ++x) graphics.setPixel(x, y, 1);
    EXPECT_EQ(graphicsCellCharacter(graphics, 3, 3, true), L'\x28FF');
    EXPECT_EQ(graphicsCellCharacter(graphics, 3, 3, false), L'#');
}

// The picks stand apart from the white lines, and the two shots from each other.
TEST(TerminalCells, MarkedCellsTakeTheColoursOfTheirShot) {
    GraphicsScreen graphics;
    graphics.drawLine({0, 0}, {639, 199}, 1);
    graphics.markPoint({8, 8}, PointMark::circle);
    graphics.markPoint({16, 8}, PointMark::cross);
    graphics.markPoint({24, 8}, PointMark::circle);
    graphics.markPoint({24, 8}, PointMark::cross);
    const struct {
        std::int16_t column;
        Colours colours;
        wchar_t character;
    } cells[] = {{1, {15, 0}, L' '}, {2, {14, 0}, L'o'}, {3, {11, 0}, L'+'}, {4, {10, 0}, L'*'}};
    for (const auto& cell : cells) {
        EXPECT_EQ(graphicsCellColours(graphics, 2, cell.column), cell.colours)
            << "column " << cell.column;
        EXPECT_EQ(graphicsCellCharacter(graphics, 2, cell.column, false), cell.character)
            << "column " << cell.column;
    }
    EXPECT_EQ(graphicsCellColours(graphics, 1, 1), (Colours{15, 0}));
}

TEST(TerminalCells, RecognisesUtf8CharacterSets) {
    const struct {
        const char* codeset;
        bool utf8;
    } cases[] = {{"UTF-8", true},           {"utf8", true},        {"utf-8", true},
                 {"ANSI_X3.4-1968", false}, {"ISO-8859-1", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(codesetIsUtf8(c.codeset), c.utf8) << c.codeset;
}

}  // namespace
}  // namespace quentaro
