// What one terminal cell shows for one cell of the console, on the text screen and on the
// graphics screen, in the console's rows and columns (from 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/graphics_screen.h"
#include "console/text_screen.h"
#include "render/graphics_cells.h"

namespace quentaro {

// A text cell's character; a byte outside printable ASCII shows as "?".
wchar_t textCellCharacter(char character);

// A graphics cell's text (graphicsCellText) as one wide character.
wchar_t graphicsCellCharacter(const GraphicsScreen& graphics, std::int16_t row, std::int16_t column,
                              bool utf8);

// The colours of a graphics cell: those of a kind of point for a cell that shows its mark (the
// forward shot's circles, the reverse shot's crosses, both), else those of the lines.
Colours graphicsCellColours(const GraphicsScreen& graphics, std::int16_t row, std::int16_t column);

// Whether a locale's character set (as nl_langinfo(CODESET) names it) is UTF-8.
bool codesetIsUtf8(std::string_view codeset);

}  // namespace quentaro
