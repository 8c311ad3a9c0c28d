// Row after row, cell after cell, from whichever screen is shown.
#include "render/screen_text.h"

#include "render/graphics_cells.h"

namespace quentaro {

// Renders the console as plain text one cell at a time; cellAsText asks which screen is shown on
// every call, so text and graphics share one path.
char shownTextCharacter(char character) {
    return character >= ' ' && character <= '~' ? character : '?';
}

std::string cellAsText(const Console& console, std::int16_t row, std::int16_t column, bool utf8) {
    if (console.graphicsShown()) return graphicsCellText(console.graphics(), row, column, utf8);
    return std::string(1, shownTextCharacter(console.text().cell(row, column).character));
}

std::string screenAsText(const Console& console, bool utf8) {
    std::string screen;
    for (std::int16_t row = 1; row <= screenRows; ++row) {
        std::string line;
        for (std::int16_t column = 1; column <= screenColumns; ++column)
            line += cellAsText(console, row, column, utf8);
        // On an all-blank line find_last_not_of returns npos, npos + 1 wraps to 0, and the whole
        // line is erased before its newline is added.
        line.erase(line.find_last_not_of(' ') + 1);
        screen += line + "\n";
    }
    return screen;
}

}  // namespace quentaro
