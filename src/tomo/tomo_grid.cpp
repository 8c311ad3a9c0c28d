// The grid made over a line: its columns from the first sensor to the last, its rows from the
// highest point of the surface down to the depth asked for, and the first cell of each column
// where the surface cuts it.
#include "tomo/tomo_grid.h"

#include <algorithm>
#include <cmath>

namespace quentaro {

double elevationAt(const std::vector<GridPoint>& surface, double x) {
    if (surface.empty()) return 0.0;
    if (x <= surface.front().x) return surface.front().z;
    if (x >= surface.back().x) return surface.back().z;
    const auto after = std::upper_bound(surface.begin(), surface.end(), x,
                                        [](double v, const GridPoint& p) { return v < p.x; });
    const GridPoint& b = *after;
    const GridPoint& a = *(after - 1);
    const double width = b.x - a.x;
    return width > 0.0 ? a.z + (b.z - a.z) * (x - a.x) / width : b.z;
}

int columnOf(const TomoGrid& grid, double x) {
    const double place = std::floor((x - grid.left) / grid.cell);
    return static_cast<int>(std::clamp(place, 0.0, static_cast<double>(grid.columns - 1)));
}

GridPoint surfacePoint(const TomoGrid& grid, double x) {
    return {x, grid.surfaceZ(columnOf(grid, x))};
}

double depthBelowSurface(const TomoGrid& grid, int column, double z) {
    return grid.surfaceZ(column) - z;
}

TomoGrid makeTomoGrid(const GridSpan& span, const std::vector<GridPoint>& surface) {
    TomoGrid grid;
    grid.cell = span.cell;
    const double width = std::max(span.toX - span.fromX, span.cell);
    grid.columns = std::max(1, static_cast<int>(std::ceil(width / span.cell - 1e-9)));
    grid.left = span.fromX - 0.5 * (grid.columns * span.cell - width);
    double highest = surface.empty() ? 0.0 : surface.front().z;
    double lowest = highest;
    for (const GridPoint& p : surface) {
        highest = std::max(highest, p.z);
        lowest = std::min(lowest, p.z);
    }
    grid.top = highest;
    const double fall = highest - lowest;
    grid.rows = std::max(2, static_cast<int>(std::ceil((span.depth + fall) / span.cell - 1e-9)));
    grid.firstRow.resize(static_cast<std::size_t>(grid.columns));
    for (int column = 0; column < grid.columns; ++column) {
        const double below = (highest - elevationAt(surface, grid.centreX(column))) / span.cell;
        // The first row whose centre lies below the surface, leaving at least two rows.
        const int first = static_cast<int>(std::ceil(below - 0.5 - 1e-9));
        grid.firstRow[static_cast<std::size_t>(column)] = std::clamp(first, 0, grid.rows - 2);
    }
    return grid;
}

}  // namespace quentaro
