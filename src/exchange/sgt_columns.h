// The columns of an .sgt file's headers ("#x y/mm z", "#s g t/ms"): the words of a line, the
// names and units a header gives, the known units and the words of messages about them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/input_problem.h"
#include "text/shown_input.h"

namespace quentaro {

struct UnitScale {
    std::string_view unit;
    double scale;
};

constexpr std::array<UnitScale, 4> metresPerUnit{{
    {"m", 1.0},
    {"mm", 0.001},
    {"cm", 0.01},
    {"km", 1000.0},
}};
constexpr std::array<UnitScale, 2> millisecondsPerUnit{{{"s", 1000.0}, {"ms", 1.0}}};
constexpr std::array<std::string_view, 3> positionNames{"x", "y", "z"};
constexpr std::array<std::string_view, 3> pickNames{"s", "g", "t"};

struct Column {
    std::string_view name;
    std::string_view unit;  // empty when none is given
};

// The words of a text parted by blanks.
std::vector<std::string_view> wordsOf(std::string_view text);

// The columns a header line names: "#x y/mm" gives x, and y in millimetres.
std::vector<Column> columnsOf(std::string_view header);

template <std::size_t size>
bool isOneOf(std::string_view name, const std::array<std::string_view, size>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The names for a message; a header of hundreds of columns is cut short.
std::string namesText(const std::vector<Column>& columns);

std::string quoted(std::string_view text);

std::string valueCountText(std::size_t expected, std::size_t found, const std::string& names);

// The scale of the column's unit to the first of `units`; an unknown unit is taken as that one,
// with a warning.
template <std::size_t size>
double scaleOf(const Column& column, const std::array<UnitScale, size>& units,
               std::string_view otherwise, int line, std::vector<InputProblem>& warnings) {
    const std::string_view unit = column.unit.empty() ? units.front().unit : column.unit;
    for (const UnitScale& known : units)
        if (known.unit == unit) return known.scale;
    warnings.push_back({line, "unit " + quoted(column.unit) + " of " + shownInput(column.name) +
                                  " is not known; taken as " + std::string(otherwise)});
    return units.front().scale;
}

}  // namespace quentaro
