// The tomogram's grid: square cells of one size in rows from the top of the line down, whose
// columns begin at the surface (a cell belongs to the model when its centre lies below the
// line's elevation at the column's centre), and the nodes at the cells' corners where the travel
// times live. Positions are metres: x along the line, z the elevation (up).
#pragma once

#include <cstddef>
#include <vector>

namespace quentaro {

struct GridPoint {
    double x = 0.0;
    double z = 0.0;
};

struct TomoGrid {
    double left = 0.0;  // x of the first column's left edge
    double top = 0.0;   // elevation of the first row's top edge
    double cell = 1.0;  // the side of a cell
    int columns = 0;
    int rows = 0;
    std::vector<int> firstRow;  // of each column: the first cell in the model

    std::size_t cellCount() const { return static_cast<std::size_t>(columns) * rows; }
    std::size_t nodeCount() const { return static_cast<std::size_t>(columns + 1) * (rows + 1); }
    std::size_t cellAt(int row, int column) const {
        return static_cast<std::size_t>(row) * columns + column;
    }
    std::size_t nodeAt(int row, int column) const {
        return static_cast<std::size_t>(row) * (columns + 1) + column;
    }
    bool inModel(int row, int column) const {
        return row >= 0 && row < rows && column >= 0 && column < columns && row >= firstRow[column];
    }
    double nodeX(int column) const { return left + cell * column; }
    double nodeZ(int row) const { return top - cell * row; }
    double centreX(int column) const { return left + cell * (column + 0.5); }
    double centreZ(int row) const { return top - cell * (row + 0.5); }
    // The elevation of the model's top in the column: the surface as the cells follow it.
    double surfaceZ(int column) const { return nodeZ(firstRow[column]); }
};

// Which cell holds x (clamped to the grid's columns).
int columnOf(const TomoGrid& grid, double x);

// The point of the model's top at x, where a shot or a geophone at x sits.
GridPoint surfacePoint(const TomoGrid& grid, double x);

// The depth of a point below the model's top in its column.
double depthBelowSurface(const TomoGrid& grid, int column, double z);

// The elevation of a surface given by points sorted by x, linear between them and flat beyond;
// 0 for no points.
double elevationAt(const std::vector<GridPoint>& surface, double x);

struct GridSpan {
    double fromX = 0.0;  // the first and last sensor
    double toX = 0.0;
    double depth = 0.0;  // below the lowest point of the surface
    double cell = 1.0;
};

// A grid over the span whose surface follows the sensors' elevations (x with its elevation,
// sorted by x; linear between them, flat beyond); an empty list is a flat surface at 0.
TomoGrid makeTomoGrid(const GridSpan& span, const std::vector<GridPoint>& surface);

}  // namespace quentaro
