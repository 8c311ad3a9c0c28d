// The 8 x 8 font drawn for this program: a glyph for each printable ASCII character and a small
// box for every other character.
#pragma once

#include <array>
#include <cstdint>

namespace quentaro {

// Byte r is pixel row r, top first; bit 7 is the leftmost pixel (x = 0), bit 0 the rightmost.
using Glyph = std::array<std::uint8_t, 8>;

// Glyphs of ' ' to '~' stand in columns 0 to 6 and rows 0 to 6, so that neighbouring characters
// never touch; row 7 holds only what reaches below the line (descenders, '_', '|'). The space is
// blank.
const Glyph& glyphFor(char c);

}  // namespace quentaro
