// First-arrival times from one source over the grid's nodes, by fast marching: each node's time
// from the accepted nodes of the cells around it, in the slowness of each of those cells, with
// second-order differences where two accepted nodes line up and first-order ones elsewhere. The
// nodes next to the source start from the straight ray's time, where the front is too curved
// for the differences.
#pragma once

#include <vector>

#include "tomo/tomo_grid.h"

namespace quentaro {

// One time (s) per node; infinity for a node of no cell in the model or one the front never
// reaches. `slowness` is per cell (s/m), of every cell of the grid; those outside the model are
// not read.
std::vector<double> firstArrivalTimes(const TomoGrid& grid, const std::vector<double>& slowness,
                                      GridPoint source);

// The time at a point of the model, bilinear in the cell that holds it.
double timeAtPoint(const TomoGrid& grid, const std::vector<double>& nodeTimes, GridPoint point);

// The cell of the model that holds the point: its row and column, a point above the surface
// taken to the top cell of its column, one outside the grid to its edge.
struct CellPlace {
    int row = 0;
    int column = 0;
    double u = 0.0;  // 0 to 1 across the cell from its left edge
    double v = 0.0;  // 0 to 1 down the cell from its top edge
};
CellPlace cellPlaceOf(const TomoGrid& grid, GridPoint point);

// The time along a straight line from `from` to `to` through the cells' slownesses, each
// sampled at the middle of short steps; infinity where the line leaves the model.
double straightRayTime(const TomoGrid& grid, const std::vector<double>& slowness, GridPoint from,
                       GridPoint to);

}  // namespace quentaro
