// The neighbours are found by distance from the source; a trace at the source itself belongs to
// both sides.
#include "picking/gather_trend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quentaro {
namespace {

bool sameSide(double a, double b) {
    return a == 0.0 || b == 0.0 || (a < 0.0) == (b < 0.0);
}

struct Neighbours {
    std::vector<const GatherPoint*> nearer;   // nearest first
    std::vector<const GatherPoint*> farther;  // nearest first
};

// The point at `index` is left out, so a trace's own onset never counts toward the trend it is
// checked against. Equal distance goes to `nearer`, so `farther` holds strictly greater distances.
// The pointers lead into `points` and must not outlive it.
Neighbours neighboursOf(const std::vector<GatherPoint>& points, std::size_t index) {
    const double distance = std::fabs(points[index].offset);
    Neighbours found;
    for (std::size_t other = 0; other < points.size(); ++other) {
        const GatherPoint& point = points[other];
        if (other == index || !point.trusted || !point.time ||
            !sameSide(point.offset, points[index].offset))
            continue;
        (std::fabs(point.offset) <= distance ? found.nearer : found.farther).push_back(&point);
    }
    const auto byCloseness = [distance](const GatherPoint* a, const GatherPoint* b) {
        return std::fabs(std::fabs(a->offset) - distance) <
               std::fabs(std::fabs(b->offset) - distance);
    };
    std::sort(found.nearer.begin(), found.nearer.end(), byCloseness);
    std::sort(found.farther.begin(), found.farther.end(), byCloseness);
    return found;
}

// Either order of a and b works, as both differences change sign together. A time falling with
// distance gives 0, and a steep rise is cut: 10 m at 0.02 s to 20 m at 0.15 s is 0.013 s/m, held
// to 0.01 for 100 m/s.
double slopeBetween(const GatherPoint& a, const GatherPoint& b, double steepest) {
    const double span = std::fabs(b.offset) - std::fabs(a.offset);
    if (std::fabs(span) < 1e-9) return 0.0;
    return std::clamp((*b.time - *a.time) / span, 0.0, steepest);
}

// Along the nearest two on one side, from the nearest.
double extrapolated(const std::vector<const GatherPoint*>& side, double distance, double steepest) {
    // Needs two entries in `side`. Toward the source the distance factor is negative: picks at 20
    // m, 0.030 s and 30 m, 0.040 s give 0.030 + 0.001 * (10 - 20) = 0.020 s at 10 m.
    const GatherPoint& nearest = *side[0];
    return *nearest.time +
           slopeBetween(*side[1], nearest, steepest) * (distance - std::fabs(nearest.offset));
}

}  // namespace

std::optional<Trend> trendTime(const std::vector<GatherPoint>& points, std::size_t index,
                               double slowestVelocity) {
    const Neighbours found = neighboursOf(points, index);
    const double distance = std::fabs(points[index].offset);
    const double steepest = 1.0 / slowestVelocity;
    if (!found.nearer.empty() && !found.farther.empty()) {
        const GatherPoint& a = *found.nearer[0];
        const GatherPoint& b = *found.farther[0];
        const double span = std::fabs(b.offset) - std::fabs(a.offset);
        if (span < 1e-9) return Trend{*a.time};
        // `latest` stays false here, so the picker accepts times on both sides of this one.
        return Trend{*a.time + (*b.time - *a.time) * (distance - std::fabs(a.offset)) / span};
    }
    if (found.nearer.size() >= 2)
        return Trend{extrapolated(found.nearer, distance, steepest), true, *found.nearer[0]->time};
    if (found.farther.size() >= 2)
        return Trend{extrapolated(found.farther, distance, steepest), true,
                     -std::numeric_limits<double>::infinity()};
    // A single neighbour gives no slope to continue, so it yields no trend.
    return std::nullopt;
}

}  // namespace quentaro
