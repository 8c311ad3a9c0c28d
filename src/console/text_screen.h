// The 25 x 80 text screen as data: a character and its two colours in every cell. Rows and
// columns are numbered from 1, as the program addresses them.
#pragma once

#include <array>
#include <cstdint>

namespace quentaro {

constexpr std::int16_t screenRows = 25;
constexpr std::int16_t screenColumns = 80;

// Foreground 0 to 15 of the standard text palette, plus 16 for blinking; background 0 to 7.
struct Colours {
    std::int16_t foreground = 7;
    std::int16_t background = 0;
    bool operator==(const Colours&) const = default;
};

struct Cell {
    char character = ' ';
    Colours colours;
    bool operator==(const Cell&) const = default;
};

class TextScreen {
  public:
    const Cell& cell(std::int16_t row, std::int16_t column) const {
        return cells_[index(row, column)];
    }
    void put(std::int16_t row, std::int16_t column, Cell cell) {
        cells_[index(row, column)] = cell;
        ++rowChanges_[static_cast<std::size_t>(row - 1)];
    }
    // Counts the writes into a row, so that a reader who kept the count knows without looking
    // at the cells whether the row may have changed since.
    std::uint32_t rowChanges(std::int16_t row) const {
        return rowChanges_[static_cast<std::size_t>(row - 1)];
    }
    void clear(Colours colours);
    // Rows 1 to 24 move up by one; a blank row 24 in the given colours comes in. Row 25 stays.
    void scrollUp(Colours colours);

  private:
    static std::size_t index(std::int16_t row, std::int16_t column) {
        return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
    }
    void rowsChanged(std::int16_t first, std::int16_t last) {
        for (std::int16_t row = first; row <= last; ++row)
            ++rowChanges_[static_cast<std::size_t>(row - 1)];
    }
    std::array<Cell, screenRows * screenColumns> cells_{};
    std::array<std::uint32_t, screenRows> rowChanges_{};
};

}  // namespace quentaro
