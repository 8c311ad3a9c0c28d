// The last screen as plain lines of text.
#include "term/screen_after_end.h"

#include "term/terminal_cells.h"

namespace quentaro {
namespace {

std::string rowText(const Console& console, std::int16_t row, bool utf8) {
    std::string line;
    for (std::int16_t column = 1; column <= screenColumns; ++column) {
        if (console.graphicsShown())
            line += graphicsCellText(console.graphics(), row, column, utf8);
        else
            line.push_back(
                static_cast<char>(textCellCharacter(console.text().cell(row, column).character)));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace

std::string screenForShell(const Console& console, bool utf8) {
    std::string screen;
    std::string blankRows;
    for (std::int16_t row = 1; row <= screenRows; ++row) {
        const std::string line = rowText(console, row, utf8);
        if (line.empty()) {
            blankRows += "\n";
            continue;
        }
        screen += blankRows + line + "\n";
        blankRows.clear();
    }
    return screen;
}

}  // namespace quentaro
