// Cell texts for the terminal, and the decoding of the one character a graphics cell yields.
#include "term/terminal_cells.h"

#include <cctype>

#include "render/screen_text.h"

namespace quentaro {
namespace {

// The code point of a text holding one UTF-8 character of at most three bytes.
wchar_t decodeSingleCharacter(std::string_view text) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    if (text.empty()) return L' ';
    if (byte(0) < 0x80) return static_cast<wchar_t>(byte(0));
    if (text.size() == 2 && (byte(0) & 0xE0u) == 0xC0u)
        return static_cast<wchar_t>((byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu));
    if (text.size() == 3 && (byte(0) & 0xF0u) == 0xE0u)
        return static_cast<wchar_t>((byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 |
                                    (byte(2) & 0x3Fu));
    return L'?';
}

// Colour 1 of the graphics screen.
constexpr Colours lineColours{15, 0};
// Yellow circles of the forward shot, light cyan crosses of the reverse shot, light green where
// both stand in one cell: picks apart from the white lines, and the two shots apart.
constexpr Colours circleColours{14, 0};
constexpr Colours crossColours{11, 0};
constexpr Colours bothColours{10, 0};

}  // namespace

wchar_t textCellCharacter(char character) {
    return static_cast<wchar_t>(shownTextCharacter(character));
}

wchar_t graphicsCellCharacter(const GraphicsScreen& graphics, std::int16_t row, std::int16_t column,
                              bool utf8) {
    return decodeSingleCharacter(graphicsCellText(graphics, row, column, utf8));
}

Colours graphicsCellColours(const GraphicsScreen& graphics, std::int16_t row, std::int16_t column) {
    switch (graphics.cellMark(row, column)) {
        case PointMark::none:
            return lineColours;
        case PointMark::circle:
            return circleColours;
        case PointMark::cross:
            return crossColours;
        case PointMark::both:
            return bothColours;
    }
    return lineColours;
}

bool codesetIsUtf8(std::string_view codeset) {
    std::string letters;
    for (char c : codeset)
        if (c != '-' && c != '_')
            letters.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return letters == "utf8";
}

}  // namespace quentaro
