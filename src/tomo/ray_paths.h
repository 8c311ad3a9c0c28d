// The ray of a first arrival, followed back from the geophone down the time field's gradient to
// the shot, and the length of it in each cell: the sensitivity of the pick's time to each
// cell's slowness.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "tomo/tomo_grid.h"

namespace quentaro {

struct RayPath {
    std::vector<GridPoint> points;                        // from the geophone to the shot
    std::vector<std::pair<std::size_t, double>> lengths;  // cell and metres, by cell
};

// `nodeTimes` from firstArrivalTimes for the shot.
RayPath traceRay(const TomoGrid& grid, const std::vector<double>& nodeTimes, GridPoint shot,
                 GridPoint geophone);

}  // namespace quentaro
