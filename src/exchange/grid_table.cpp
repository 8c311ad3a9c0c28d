// The table's rows are read whole first; the cell size is the least gap between the centres'
// x or z, and every centre must fall on the lattice it spans. A velocity that is not a positive
// number is refused by its cell, as is a hole in a column.
#include "exchange/grid_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "exchange/exchange_numbers.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Turns the text of a table into a grid in stages: rows are parsed and checked, the lattice is
// derived from their centres, each row is placed on it by column and row number, and the grid and
// its slowness are filled from those places. A stage that finds a problem throws a TableFault,
// which the entry point catches and returns as a value. The places point into the vector of rows,
// so that vector must stay unchanged until the slowness is computed.
struct TableRow {
    double x = 0.0;
    double z = 0.0;
    double velocity = 0.0;
    int line = 0;
    std::string xText;  // as the table writes them, to name the cell
    std::string zText;
};

struct TableFault {
    InputProblem problem;
};

// The fields are views into the line and live only as long as the text. Blanks and quotes are
// trimmed from both ends and a carriage return from the back, so "x", "z" with quotes gives x and
// z. A trailing comma yields one more, empty field.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = line.find(',');
        std::string_view field = line.substr(0, comma);
        while (!field.empty() && (field.front() == ' ' || field.front() == '"'))
            field.remove_prefix(1);
        while (!field.empty() &&
               (field.back() == ' ' || field.back() == '"' || field.back() == '\r'))
            field.remove_suffix(1);
        fields.push_back(field);
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

// Names must match exactly, case included; if one occurs twice, the first column is taken.
std::size_t placeOf(const std::vector<std::string_view>& names, std::string_view name, int line) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        throw TableFault{{line, "the first line names no column \"" + std::string(name) + "\""}};
    return static_cast<std::size_t>(found - names.begin());
}

std::string cellName(const TableRow& row) {
    return "the cell at x = " + row.xText + ", z = " + row.zText;
}

std::vector<TableRow> rowsOf(std::string_view text) {
    std::vector<TableRow> rows;
    std::optional<std::array<std::size_t, 3>> places;
    int number = 0;
    while (!text.empty()) {
        // Both minimums serve a last line without a newline: the line then runs to the end of the
        // text, and nothing is left after it.
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        // Blank lines are skipped after being counted, so the line numbers in messages agree with
        // the file.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        const auto fields = fieldsOf(line);
        if (!places) {
            // The first line that is not blank is the header. The columns may stand in any order,
            // and others beside these three are ignored.
            places = {placeOf(fields, "x", number), placeOf(fields, "z", number),
                      placeOf(fields, "velocity", number)};
            continue;
        }
        std::array<double, 3> values{};
        for (std::size_t k = 0; k < 3; ++k) {
            const auto at = (*places)[k];
            // A row too short to hold the column is treated like one whose field is no number. The
            // finite check is needed because exchangeNumber accepts "inf" and "nan".
            const auto value = at < fields.size() ? exchangeNumber(fields[at]) : std::nullopt;
            if (!value || !std::isfinite(*value))
                throw TableFault{
                    {number, "expected a number for " + std::string(k == 0   ? "x"
                                                                    : k == 1 ? "z"
                                                                             : "velocity")}};
            values[k] = *value;
        }
        // The row is stored before its velocity is checked, so that the message can name the cell
        // from it.
        rows.push_back({values[0], values[1], values[2], number, shownInput(fields[(*places)[0]]),
                        shownInput(fields[(*places)[1]])});
        if (!(values[2] > 0.0))
            throw TableFault{{number, cellName(rows.back()) + " has the velocity " +
                                          shownInput(fields[(*places)[2]]) +
                                          ", which is not positive"}};
    }
    if (rows.empty()) throw TableFault{{0, "the table holds no cells"}};
    return rows;
}

double leastGap(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    double gap = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k < values.size(); ++k) {
        const double step = values[k] - values[k - 1];
        // Centres in one column or row share a coordinate, so gaps of zero or of rounding size are
        // passed over. For 0.5, 0.5, 1.5 and 3.5 the least gap is 1. With fewer than two distinct
        // values the result is infinity.
        if (step > 1e-9 * std::max(1.0, std::abs(values[k]))) gap = std::min(gap, step);
    }
    return gap;
}

// The whole number of cells from `origin` to `value`, if it is one.
std::optional<int> stepsFrom(double origin, double value, double cell) {
    // The origin is the least value on its axis, so the steps are not negative. From 0.5 with a
    // cell of 1, 2.5 is 2 steps, while 2.4 is 1.9 steps and gives nothing.
    const double steps = (value - origin) / cell;
    const double whole = std::round(steps);
    // The tolerance absorbs the rounding of the division, and the upper bound keeps the conversion
    // to int in range.
    if (std::abs(steps - whole) > 1e-6 || whole > 1e6) return std::nullopt;
    return static_cast<int>(whole);
}

using CellPlaces = std::map<std::pair<int, int>, const TableRow*>;  // by (column, row)

struct Lattice {
    double cell = 1.0;
    double firstX = 0.0;  // of the centres
    double topZ = 0.0;
};

Lattice latticeOf(const std::vector<TableRow>& rows) {
    std::vector<double> xs, zs;
    for (const TableRow& row : rows) {
        xs.push_back(row.x);
        zs.push_back(row.z);
    }
    Lattice lattice;
    // One size serves both axes. A table with a single column has an infinite gap in x and takes
    // its cell size from z.
    lattice.cell = std::min(leastGap(xs), leastGap(zs));
    if (!std::isfinite(lattice.cell)) lattice.cell = 1.0;  // a single cell
    lattice.firstX = *std::min_element(xs.begin(), xs.end());
    lattice.topZ = *std::max_element(zs.begin(), zs.end());
    return lattice;
}

CellPlaces placesOf(const std::vector<TableRow>& rows, const Lattice& lattice) {
    CellPlaces cells;
    for (const TableRow& row : rows) {
        const auto column = stepsFrom(lattice.firstX, row.x, lattice.cell);
        // Rows count downwards while z grows upwards, so both values are negated: with the top at
        // 10 and a cell of 1, z = 8 is row 2.
        const auto down = stepsFrom(-lattice.topZ, -row.z, lattice.cell);
        if (!column || !down)
            throw TableFault{{row.line, cellName(row) + " is not on the grid of cells " +
                                            exchangeNumberText(static_cast<float>(lattice.cell)) +
                                            " m apart"}};
        // emplace leaves an existing entry alone and reports it, which catches a second row for
        // the same cell.
        if (!cells.emplace(std::pair{*column, *down}, &row).second)
            throw TableFault{{row.line, cellName(row) + " is given twice"}};
    }
    return cells;
}

TomoGrid gridOf(const CellPlaces& cells, const Lattice& lattice) {
    TomoGrid grid;
    grid.cell = lattice.cell;
    // The table gives centres, the grid its edges, hence half a cell outwards: a first centre at
    // 0.5 with a cell of 1 puts the left edge at 0.
    grid.left = lattice.firstX - 0.5 * lattice.cell;
    grid.top = lattice.topZ + 0.5 * lattice.cell;
    for (const auto& [place, row] : cells) {
        grid.columns = std::max(grid.columns, place.first + 1);
        grid.rows = std::max(grid.rows, place.second + 1);
    }
    // Each column starts at grid.rows, one past the last row, which marks it as empty until a cell
    // lowers it.
    grid.firstRow.assign(static_cast<std::size_t>(grid.columns), grid.rows);
    for (const auto& [place, row] : cells)
        grid.firstRow[static_cast<std::size_t>(place.first)] =
            std::min(grid.firstRow[static_cast<std::size_t>(place.first)], place.second);
    return grid;
}

// Each column whole from its first cell to the grid's bottom.
std::vector<double> slownessOf(const TomoGrid& grid, const CellPlaces& cells) {
    // Places above a column's first cell keep the slowness 0.
    std::vector<double> slowness(grid.cellCount(), 0.0);
    for (int column = 0; column < grid.columns; ++column) {
        const int first = grid.firstRow[static_cast<std::size_t>(column)];
        if (first >= grid.rows) throw TableFault{{0, "a column of the grid holds no cell"}};
        const TableRow& top = *cells.at({column, first});
        for (int row = first; row < grid.rows; ++row) {
            // The walk runs to the grid's last row, so a gap inside a column and a column that
            // ends early are both refused. The problem carries the line of the column's top cell.
            const auto found = cells.find({column, row});
            if (found == cells.end())
                throw TableFault{{top.line, "the column of " + cellName(top) +
                                                " does not reach the grid's bottom whole"}};
            slowness[grid.cellAt(row, column)] = 1.0 / found->second->velocity;
        }
    }
    return slowness;
}

GridTable tableOf(const std::vector<TableRow>& rows) {
    const Lattice lattice = latticeOf(rows);
    const CellPlaces cells = placesOf(rows, lattice);
    GridTable table{gridOf(cells, lattice), {}};
    // The grid must be complete first, because its cell count and cellAt decide the size and order
    // of the slowness.
    table.slowness = slownessOf(table.grid, cells);
    return table;
}

}  // namespace

// The rows are a temporary that lives until tableOf returns, and the finished table keeps no
// pointer into them.
std::variant<GridTable, InputProblem> readGridTable(std::string_view text) {
    try {
        return tableOf(rowsOf(text));
    } catch (const TableFault& refusal) {
        return refusal.problem;
    }
}

}  // namespace quentaro
