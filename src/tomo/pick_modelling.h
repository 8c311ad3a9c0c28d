// The picks of a line through a model of the grid: one time field per shot, the time at each of
// its geophones and, where asked, each pick's ray with its length in every cell. The shots are
// shared among threads, each filling the slots of its own picks, so the result is the same for
// every number of threads.
#pragma once

#include <cstddef>
#include <vector>

#include "tomo/ray_paths.h"
#include "tomo/tomo_grid.h"

namespace quentaro {

struct TomoPick {
    std::size_t shot = 0;  // the shot's number among the line's shots; picks of one shot share it
    GridPoint shotAt;
    GridPoint geophoneAt;
    double timeS = 0.0;   // observed
    double errorS = 0.0;  // its standard error
};

struct ModelledPicks {
    std::vector<double> timesS;  // one per pick
    std::vector<RayPath> rays;   // one per pick when asked for, else empty
};

ModelledPicks modelPicks(const TomoGrid& grid, const std::vector<double>& slowness,
                         const std::vector<TomoPick>& picks, bool withRays, int threads);

}  // namespace quentaro
