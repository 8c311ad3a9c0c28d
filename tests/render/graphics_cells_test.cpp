// How graphics cells appear in a terminal cell: written characters, braille pictures of drawn
// pixels and the ASCII pictures for a terminal without UTF-8.
#include "render/graphics_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <set>
#include <string>

#include "console/font8x8.h"

namespace quentaro {
namespace {

// Draws small pictures into 8 by 8 pixel cells and checks the text renderGraphicsCell gives for
// each. A cell is one byte a row with bit 7 leftmost, and withPixel is the step on which the other
// drawing helpers build. They take the cell by value and return a changed copy, so calls can be
// nested and start from a font glyph or an empty cell. The tests then pass the pixels with the
// character last written there, and compare the result with braille for UTF-8 or with a plain
// ASCII character.
Glyph withPixel(Glyph cell, int x, int y) {
    cell[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    return cell;
}

// For x = 3 the mask is ~0x10, whose low byte 0xEF clears that one pixel and keeps the other seven
// of the row.
Glyph withoutPixel(Glyph cell, int x, int y) {
    cell[static_cast<std::size_t>(y)] &= static_cast<std::uint8_t>(~(0x80 >> x));
    return cell;
}

Glyph withColumn(Glyph cell, int x) {
    for (int y = 0; y < 8; ++y) cell = withPixel(cell, x, y);
    return cell;
}

Glyph withRow(Glyph cell, int y) {
    for (int x = 0; x < 8; ++x) cell = withPixel(cell, x, y);
    return cell;
}

Glyph withPixels(Glyph cell, std::initializer_list<std::array<int, 2>> points) {
    for (const auto& [x, y] : points) cell = withPixel(cell, x, y);
    return cell;
}

// Row 0 is the top, so y = 7 - x runs from the lower left pixel (0, 7) to the upper right (7, 0).
Glyph rising() {
    Glyph cell{};
    for (int x = 0; x < 8; ++x) cell = withPixel(cell, x, 7 - x);
    return cell;
}

Glyph falling() {
    Glyph cell{};
    for (int x = 0; x < 8; ++x) cell = withPixel(cell, x, x);
    return cell;
}

constexpr Glyph fullCell = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The braille dots in Unicode's numbering, with the pixel block each one stands for.
struct Dot {
    int left, top;  // the block's upper left pixel; blocks are 4 wide and 2 high
    const char* braille;
    unsigned codePoint;
};
// The order matters: entry i has the code point 0x2800 + (1 << i), so a bit pattern over this
// table is also the offset of its braille character. The last two entries are the bottom row,
// which Unicode numbers after the upper six.
constexpr Dot dots[] = {
    {0, 0, "\u2801", 0x2801}, {0, 2, "\u2802", 0x2802}, {0, 4, "\u2804", 0x2804},
    {4, 0, "\u2808", 0x2808}, {4, 2, "\u2810", 0x2810}, {4, 4, "\u2820", 0x2820},
    {0, 6, "\u2840", 0x2840}, {4, 6, "\u2880", 0x2880},
};

// Returns 0 for anything but one three-byte sequence, which can't equal an expected braille code
// point and so fails the comparison. For example E2 A2 BA gives 0x2000 | 0x22 << 6 | 0x3A =
// 0x28BA.
unsigned decodeThreeByteUtf8(const std::string& text) {
    if (text.size() != 3) return 0;
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if ((byte(0) & 0xF0) != 0xE0 || (byte(1) & 0xC0) != 0x80 || (byte(2) & 0xC0) != 0x80) return 0;
    return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
}

TEST(GraphicsCells, WrittenCharacterShowsItselfWhileItsGlyphIsUntouched) {
    for (char c = ' '; c <= '~'; ++c)
        for (const bool utf8 : {true, false})
            EXPECT_EQ(renderGraphicsCell(glyphFor(c), c, utf8), std::string(1, c))
                << "'" << c << "' utf8 " << utf8;
}

// A cell's pixels and the character written there last, and what the cell shows.
struct CellCase {
    const char* what;
    Glyph pixels;
    char lastWritten;
    const char* expected;
};

TEST(GraphicsCells, PixelsThatAreNotTheWrittenGlyphShowAsBraille) {
    // The expected characters are sums of dot bits. '-' alone lights the second dot of both
    // columns, 0x02 + 0x10 = 0x12; a line down column 7 adds 0x08 + 0x20 + 0x80, giving 0xBA.
    // Clearing one pixel of '-' leaves the dots as they were, yet the cell must stop showing the
    // character, because the comparison is by pixels. It is also with the written character's
    // glyph alone: the shape of 'O' is not accepted for '0'.
    const CellCase cases[] = {
        {"vertical line through '-'", withColumn(glyphFor('-'), 7), '-', "\u28BA"},
        {"one pixel of '-' cleared", withoutPixel(glyphFor('-'), 3, 3), '-', "\u2812"},
        {"pixel drawn beside '.'", withPixel(glyphFor('.'), 6, 0), '.', "\u284C"},
        {"line under 'A', dots unchanged", withRow(glyphFor('A'), 7), 'A', "\u28FF"},
        {"glyph of 'O' where '0' was written", glyphFor('O'), '0', "\u28FF"},
        {"glyph of '-' with no text written", glyphFor('-'), '\0', "\u2812"},
        {"pixel drawn after a space", withPixel(Glyph{}, 0, 0), ' ', "\u2801"},
        {"box of a control character", glyphFor('\x07'), '\x07', "\u283F"},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(renderGraphicsCell(c.pixels, c.lastWritten, true), c.expected) << c.what;
}

// A marked cell says which kind of point stands in it, over lines, over text written before the
// mark and in either character set; a cell without marks is drawn as before.
TEST(GraphicsCells, AMarkedCellShowsTheKindOfItsPoints) {
    // A mark outranks both lines and text: even the untouched glyph of '8' must give way to it.
    // With PointMark::none the usual choice applies, so column 0 gives 0x01 + 0x02 + 0x04 + 0x40 =
    // 0x47 in braille.
    const struct {
        const char* what;
        Glyph pixels;
        char lastWritten;
        PointMark mark;
        const char* utf8;
        const char* ascii;
    } cases[] = {
        {"a circle over a line", withRow(withColumn(Glyph{}, 2), 4), '\0', PointMark::circle, "o",
         "o"},
        {"a cross", withPixels(Glyph{}, {{3, 2}, {4, 2}}), '\0', PointMark::cross, "+", "+"},
        {"both kinds", fullCell, '\0', PointMark::both, "*", "*"},
        {"a circle over a written digit", withPixel(glyphFor('4'), 0, 0), '4', PointMark::circle,
         "o", "o"},
        {"a mark whose pixels are the written glyph", glyphFor('8'), '8', PointMark::cross, "+",
         "+"},
        {"no mark", withColumn(Glyph{}, 0), '\0', PointMark::none, "\u2847", "|"},
        {"no mark, text", glyphFor('S'), 'S', PointMark::none, "S", "S"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(renderGraphicsCell(c.pixels, c.lastWritten, true, c.mark), c.utf8) << c.what;
        EXPECT_EQ(renderGraphicsCell(c.pixels, c.lastWritten, false, c.mark), c.ascii) << c.what;
    }
}

TEST(GraphicsCells, CellWithoutLitPixelsIsBlank) {
    // An empty cell must come out as an ordinary space in both character sets, not as the blank
    // braille character U+2800.
    for (const char lastWritten : {'\0', ' '})
        for (const bool utf8 : {true, false})
            EXPECT_EQ(renderGraphicsCell(Glyph{}, lastWritten, utf8), " ")
                << static_cast<int>(lastWritten) << " utf8 " << utf8;
}

TEST(GraphicsCells, EachPixelLightsTheDotOfItsBlock) {
    // Eight blocks of 4 by 2 pixels cover all 64 pixels of the cell once each.
    for (const Dot& dot : dots)
        for (int y = dot.top; y < dot.top + 2; ++y)
            for (int x = dot.left; x < dot.left + 4; ++x)
                EXPECT_EQ(renderGraphicsCell(withPixel(Glyph{}, x, y), '\0', true), dot.braille)
                    << "pixel (" << x << ", " << y << ")";
}

TEST(GraphicsCells, FullCellLightsAllEightDots) {
    EXPECT_EQ(renderGraphicsCell(fullCell, '\0', true), "\u28FF");
}

// Lighting one pixel per chosen dot must give exactly those dots, for all 255 lit patterns.
TEST(GraphicsCells, EveryDotPatternHasItsOwnBrailleCharacter) {
    std::set<std::string> seen;
    // Pattern 0 is left out because a cell without lit pixels shows a space, not braille.
    for (unsigned pattern = 1; pattern < 256; ++pattern) {
        Glyph cell{};
        unsigned expected = 0x2800;
        for (std::size_t i = 0; i < std::size(dots); ++i) {
            if ((pattern >> i & 1u) == 0) continue;
            // The lower right pixel of the block is lit, the corner opposite to the one the table
            // names. Pattern 5 thus lights entries 0 and 2 and expects 0x2800 + 1 + 4 = 0x2805.
            cell = withPixel(cell, dots[i].left + 3, dots[i].top + 1);
            expected += dots[i].codePoint - 0x2800;
        }
        const std::string text = renderGraphicsCell(cell, '\0', true);
        EXPECT_EQ(decodeThreeByteUtf8(text), expected) << "pattern " << pattern;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 255u);
}

TEST(GraphicsCells, WithoutUtf8ACharacterSuggestsTheShape) {
    // The shapes need not be exact lines: pixels (1, 0) and (2, 7) lie in different pixel columns
    // but in the same four-wide dot column, so they count as vertical. A slope of two rows across
    // the cell is already enough for a slash.
    const CellCase cases[] = {
        {"single pixel", withPixel(Glyph{}, 5, 2), '\0', "."},
        {"horizontal line", withRow(Glyph{}, 3), '\0', "-"},
        {"vertical line", withColumn(Glyph{}, 2), '\0', "|"},
        {"two pixels in one dot column", withPixels({}, {{1, 0}, {2, 7}}), '\0', "|"},
        {"rising diagonal", rising(), '\0', "/"},
        {"falling diagonal", falling(), '\0', "\\"},
        {"gently rising line",
         withPixels({}, {{0, 3}, {1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 2}, {6, 1}, {7, 1}}), '\0',
         "/"},
        {"gently falling line",
         withPixels({}, {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}), '\0',
         "\\"},
        {"full cell", fullCell, '\0', "#"},
        {"cross", withPixels(rising(), {{0, 0}, {2, 2}, {5, 5}, {7, 7}}), '\0', "#"},
        {"line through '-'", withColumn(glyphFor('-'), 7), '-', "#"},
        {"written character", glyphFor('A'), 'A', "A"},
        {"empty cell", Glyph{}, '\0', " "},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(renderGraphicsCell(c.pixels, c.lastWritten, false), c.expected) << c.what;
}

}  // namespace
}  // namespace quentaro
