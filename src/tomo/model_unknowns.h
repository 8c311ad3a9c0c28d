// The inversion's unknowns: the logarithm of the slowness of every cell in the model, numbered
// row by row, and the roughness of a model of them, the differences between neighbouring cells
// (those one above the other weighted against those side by side).
#pragma once

#include <Eigen/SparseCore>
#include <cstddef>
#include <vector>

#include "tomo/tomo_grid.h"

namespace quentaro {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::RowMajor>;

struct ModelUnknowns {
    std::vector<std::size_t> cells;       // the grid's cell of each unknown
    std::vector<std::ptrdiff_t> unknown;  // of each cell of the grid, -1 outside the model
};

ModelUnknowns unknownsOf(const TomoGrid& grid);

// One row per pair of neighbours in the model: +1 and -1, times `verticalWeight` for a pair one
// above the other.
SparseMatrix roughnessOperator(const TomoGrid& grid, const ModelUnknowns& unknowns,
                               double verticalWeight);

}  // namespace quentaro
