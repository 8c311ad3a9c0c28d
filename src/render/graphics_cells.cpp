// The braille and ASCII pictures of a graphics cell for the terminal, in cell coordinates: pixel
// columns 0-7 from the left, pixel rows 0-7 from the top, dot rows 0-3.
#include "render/graphics_cells.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace quentaro {
namespace {

constexpr int dotRows = 4;

// Unicode numbers the lower corners 7 and 8, after the six dots of the older braille cell.
constexpr std::array<std::array<int, dotRows>, 2> dotBit = {{{0, 1, 2, 6}, {3, 4, 5, 7}}};

constexpr std::uint8_t leftHalf = 0xF0;
constexpr std::uint8_t rightHalf = 0x0F;

std::uint8_t brailleDots(const Glyph& pixels) {
    unsigned dots = 0;
    for (std::size_t row = 0; row < pixels.size(); ++row) {
        const std::size_t dotRow = row / 2;
        if ((pixels[row] & leftHalf) != 0) dots |= 1u << dotBit[0][dotRow];
        if ((pixels[row] & rightHalf) != 0) dots |= 1u << dotBit[1][dotRow];
    }
    return static_cast<std::uint8_t>(dots);
}

std::string brailleText(std::uint8_t dots) {
    const unsigned codePoint = 0x2800u + dots;
    return {static_cast<char>(0xE0u | (codePoint >> 12)),
            static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu)),
            static_cast<char>(0x80u | (codePoint & 0x3Fu))};
}

// The lit dots of one column: how many, and the highest and lowest dot row among them.
struct DotColumn {
    int count = 0;
    int top = dotRows;
    int bottom = -1;
};

DotColumn dotColumn(std::uint8_t dots, std::size_t column) {
    DotColumn lit;
    for (int dotRow = 0; dotRow < dotRows; ++dotRow) {
        if ((dots >> dotBit[column][static_cast<std::size_t>(dotRow)] & 1u) == 0) continue;
        ++lit.count;
        if (lit.top == dotRows) lit.top = dotRow;
        lit.bottom = dotRow;
    }
    return lit;
}

char asciiPicture(std::uint8_t dots) {
    const DotColumn left = dotColumn(dots, 0), right = dotColumn(dots, 1);
    if (left.count + right.count == 1) return '.';
    if (left.count == 0 || right.count == 0) return '|';
    if (left.top == left.bottom && right.top == right.bottom && left.top == right.top) return '-';
    if (right.bottom <= left.top) return '/';
    if (left.bottom <= right.top) return '\\';
    return '#';
}

bool isPrintable(char c) {
    return c >= ' ' && c <= '~';
}

}  // namespace

char pointMarkCharacter(PointMark mark) {
    switch (mark) {
        case PointMark::none:
            return '\0';
        case PointMark::circle:
            return 'o';
        case PointMark::cross:
            return '+';
        case PointMark::both:
            return '*';
    }
    return '\0';
}

std::string renderGraphicsCell(const Glyph& pixels, char lastWritten, bool utf8, PointMark mark) {
    if (const char shown = pointMarkCharacter(mark); shown != '\0') return std::string(1, shown);
    if (isPrintable(lastWritten) && pixels == glyphFor(lastWritten))
        return std::string(1, lastWritten);
    const std::uint8_t dots = brailleDots(pixels);
    if (dots == 0) return " ";
    return utf8 ? brailleText(dots) : std::string(1, asciiPicture(dots));
}

std::string graphicsCellText(const GraphicsScreen& graphics, std::int16_t row, std::int16_t column,
                             bool utf8) {
    return renderGraphicsCell(graphics.cellPixels(row, column), graphics.cellCharacter(row, column),
                              utf8, graphics.cellMark(row, column));
}

}  // namespace quentaro
