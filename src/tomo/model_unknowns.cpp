// The numbering of the model's cells and the first differences between them.
#include "tomo/model_unknowns.h"

namespace quentaro {

ModelUnknowns unknownsOf(const TomoGrid& grid) {
    ModelUnknowns unknowns;
    // Cells outside the model keep this -1, so a caller must test for it before using the entry as
    // an index.
    unknowns.unknown.assign(grid.cellCount(), -1);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            if (!grid.inModel(row, column)) continue;
            // The size before the append is the new cell's number, so this must come before the
            // push_back.
            unknowns.unknown[grid.cellAt(row, column)] =
                static_cast<std::ptrdiff_t>(unknowns.cells.size());
            unknowns.cells.push_back(grid.cellAt(row, column));
        }
    return unknowns;
}

SparseMatrix roughnessOperator(const TomoGrid& grid, const ModelUnknowns& unknowns,
                               double verticalWeight) {
    std::vector<Eigen::Triplet<double>> entries;
    int rows = 0;
    // Both cells must be in the model, since an unknown of -1 would become a column index.
    const auto pair = [&](std::size_t a, std::size_t b, double weight) {
        entries.emplace_back(rows, unknowns.unknown[a], weight);
        entries.emplace_back(rows, unknowns.unknown[b], -weight);
        ++rows;
    };
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            if (!grid.inModel(row, column)) continue;
            const std::size_t here = grid.cellAt(row, column);
            // Looking only right and down takes each pair once: a 2 by 2 grid wholly in the model
            // gives four rows, two of them weighted by `verticalWeight`.
            if (grid.inModel(row, column + 1)) pair(grid.cellAt(row, column + 1), here, 1.0);
            if (grid.inModel(row + 1, column))
                pair(grid.cellAt(row + 1, column), here, verticalWeight);
        }
    // Sized only now, when `rows` holds the final count of pairs.
    SparseMatrix roughness(rows, static_cast<Eigen::Index>(unknowns.cells.size()));
    roughness.setFromTriplets(entries.begin(), entries.end());
    return roughness;
}

}  // namespace quentaro
