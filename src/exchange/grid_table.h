// A velocity grid read back from the table the tomography writes (x, z and velocity of every
// cell's centre, in any order of rows, the columns named by a first line such as
// "x,z,depth,velocity,coverage"), for the times a user's own grid gives: the cells' size and
// place from the centres, each column of cells whole from its top to the grid's bottom.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "exchange/input_problem.h"
#include "tomo/tomo_grid.h"

namespace quentaro {

struct GridTable {
    TomoGrid grid;
    std::vector<double> slowness;  // of every cell of the grid
};

// The grid, or the first problem with its line.
std::variant<GridTable, InputProblem> readGridTable(std::string_view text);

}  // namespace quentaro
