// Whole-screen golden files: a console's text screen as 25 lines of text followed by 25 lines
// of colour letters, one letter per cell, or its graphics screen one line per pixel row, kept
// in tests/golden/NAME.txt so that a change of layout, colour or drawing reads as a plain diff.
//
// Colour letters (foreground on background):
//   n = 7 on 0 (normal)    r = 0 on 7 (reverse video)
//   y = 14 on 4 (yellow on red)    b = 30 on 4 (blinking yellow on red)    ? = any other pair
#pragma once

#include <string>

#include "console/console.h"

namespace quentaro::testing {

// The golden file's content for the text screen as it stands (the graphics screen is never
// read): a legend line, the text rows with trailing blanks dropped, and the colour rows.
std::string goldenScreenText(const Console& console);

// Compares the text screen with tests/golden/NAME.txt and reports every row that differs.
// With QUENTARO_UPDATE_GOLDEN=1 in the environment the file is rewritten instead.
void expectScreenMatchesGolden(const Console& console, const std::string& name);

// The graphics screen as one text row per pixel row, '#' lit and '.' dark: the pixel goldens'
// content.
std::string graphicsPictureText(const GraphicsScreen& screen);

}  // namespace quentaro::testing
