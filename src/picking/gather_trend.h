// The trend of the first breaks along a shot gather: the time the trusted picks of the same
// side of the source give at a trace's offset. First breaks rise with the distance from the
// source, never faster than the slowest ground carries a wave, and the trend keeps to that.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace quentaro {

struct GatherPoint {
    double offset = 0.0;  // metres from the source, negative on the other side
    std::optional<double> time;
    bool trusted = false;  // a clear onset of its own, that the trend may follow
};

struct Trend {
    double time = 0.0;
    // Beyond the clear picks the trend is their line continued, and first breaks, which
    // flatten with distance, arrive no later than that (a chord of a concave curve lies above
    // it outside its ends): the time is the latest, and `earliest` the earliest, the time of
    // the nearest clear pick nearer the source (or minus infinity toward the source).
    bool latest = false;
    double earliest = 0.0;
};

// From the nearest trusted picks on either side of `index` (in distance from the source, on
// its side of the source): between them linearly, beyond them along the slope of the nearest
// two, that slope kept within [0, 1 / slowestVelocity]. Nothing without a trusted pick.
std::optional<Trend> trendTime(const std::vector<GatherPoint>& points, std::size_t index,
                               double slowestVelocity);

}  // namespace quentaro
