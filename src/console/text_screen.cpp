// Clearing and scrolling of the text screen's cells.
#include "console/text_screen.h"

#include <algorithm>

namespace quentaro {

void TextScreen::clear(Colours colours) {
    cells_.fill(Cell{' ', colours});
    rowsChanged(1, screenRows);
}

void TextScreen::scrollUp(Colours colours) {
    const auto rowStart = [this](std::int16_t row) { return cells_.begin() + index(row, 1); };
    std::copy(rowStart(2), rowStart(25), rowStart(1));
    std::fill(rowStart(24), rowStart(25), Cell{' ', colours});
    rowsChanged(1, 24);
}

}  // namespace quentaro
