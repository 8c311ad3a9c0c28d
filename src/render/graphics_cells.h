// How one 8 x 8 cell of the graphics screen looks in a single terminal cell: the kind of point
// marked in it, the character last written into it while its pixels still show exactly that
// glyph, otherwise the pixels themselves as a braille pattern, or as one ASCII character where
// the terminal cannot show UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "console/font8x8.h"
#include "console/graphics_screen.h"

namespace quentaro {

// pixels: the cell's rows as a Glyph. lastWritten: the character last written into the cell,
// '\0' if none since the screen was cleared. mark: the kinds of point marked in the cell since
// then (a character written clears them). The result is one terminal cell's worth of UTF-8:
// - "o" for circles, "+" for crosses, "*" for both: a point's shape would be lost among the
//   dots of the lines through its cell;
// - the written character, if it is printable ASCII and the pixels are exactly its glyph;
// - otherwise " " when no pixel is lit;
// - otherwise, with utf8, the braille character U+2800 + dots, where a dot is lit when any pixel
//   of its block is: pixel columns 0-3 make the left dots (1, 2, 3, 7 from the top, bits 0, 1,
//   2, 6), columns 4-7 the right dots (4, 5, 6, 8, bits 3, 4, 5, 7), and dot row k covers pixel
//   rows 2k and 2k + 1;
// - otherwise one ASCII character after the layout of those dots: "." for a single dot, "|" for
//   dots in one column only, "-" for dots in one row only, "/" when the right column's dots all
//   stand at or above the left column's, "\" when they all stand at or below, and "#" else.
std::string renderGraphicsCell(const Glyph& pixels, char lastWritten, bool utf8,
                               PointMark mark = PointMark::none);

// The character a cell shows for its marks, '\0' for none.
char pointMarkCharacter(PointMark mark);

// The same for the cell at (row, column) of a graphics screen, rows and columns from 1.
std::string graphicsCellText(const GraphicsScreen& graphics, std::int16_t row, std::int16_t column,
                             bool utf8);

}  // namespace quentaro
