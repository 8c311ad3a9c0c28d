// Each shot's picks split into its two sides by the sign of the offset, sorted by offset; the
// near velocity of a side through the origin (x = v t over its three nearest picks, which
// leaves the picks' own delay at the shot out of nothing), the far one from the straight line
// through the picks of the last third of a side that reaches three quarters of the longest
// offset, whose slope is the slowness of the fastest ground those rays turn in.
#include "tomo/apparent_velocities.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace quentaro {
namespace {

struct SidePick {
    double offset = 0.0;
    double timeS = 0.0;
};

using Side = std::vector<SidePick>;

// The sides by shot position and direction; picks of no offset or time carry nothing here.
std::vector<Side> shotSides(const std::vector<TomoPick>& picks) {
    std::map<std::pair<double, bool>, Side> sides;
    for (const TomoPick& pick : picks) {
        const double dx = pick.geophoneAt.x - pick.shotAt.x;
        const double offset = std::hypot(dx, pick.geophoneAt.z - pick.shotAt.z);
        if (offset <= 0.0 || pick.timeS <= 0.0) continue;
        sides[{pick.shotAt.x, dx > 0.0}].push_back({offset, pick.timeS});
    }
    std::vector<Side> result;
    for (auto& [key, side] : sides) {
        std::sort(side.begin(), side.end(),
                  [](const SidePick& a, const SidePick& b) { return a.offset < b.offset; });
        result.push_back(std::move(side));
    }
    return result;
}

constexpr std::size_t nearPicks = 3;

std::optional<double> nearVelocity(const Side& side) {
    if (side.size() < nearPicks) return std::nullopt;
    double xx = 0.0, xt = 0.0;
    for (std::size_t k = 0; k < nearPicks; ++k) {
        xx += side[k].offset * side[k].offset;
        xt += side[k].offset * side[k].timeS;
    }
    return xx / xt;
}

struct FarSlope {
    double velocity = 0.0;
    double offset = 0.0;  // the mean offset of the picks it comes from
};

std::optional<FarSlope> farSlope(const Side& side, double leastReach) {
    if (side.empty() || side.back().offset < leastReach) return std::nullopt;
    const double from = side.back().offset * 2.0 / 3.0;
    double n = 0.0, sx = 0.0, st = 0.0, sxx = 0.0, sxt = 0.0;
    for (const SidePick& pick : side)
        if (pick.offset >= from) {
            n += 1.0;
            sx += pick.offset;
            st += pick.timeS;
            sxx += pick.offset * pick.offset;
            sxt += pick.offset * pick.timeS;
        }
    const double spread = n * sxx - sx * sx;
    if (n < 3.0 || !(spread > 0.0)) return std::nullopt;
    const double slope = (n * sxt - sx * st) / spread;
    if (!(slope > 0.0)) return std::nullopt;
    return FarSlope{1.0 / slope, sx / n};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 != 0 ? values[half] : 0.5 * (values[half - 1] + values[half]);
}

}  // namespace

std::optional<ApparentVelocities> apparentVelocities(const std::vector<TomoPick>& picks) {
    const std::vector<Side> sides = shotSides(picks);
    double longest = 0.0;
    for (const Side& side : sides) longest = std::max(longest, side.back().offset);
    std::vector<double> near, far, farOffsets;
    for (const Side& side : sides) {
        if (const auto v = nearVelocity(side)) near.push_back(*v);
        if (const auto slope = farSlope(side, longest * 3.0 / 4.0)) {
            far.push_back(slope->velocity);
            farOffsets.push_back(slope->offset);
        }
    }
    if (near.empty() || far.empty()) return std::nullopt;
    return ApparentVelocities{median(near), median(far), median(farOffsets), longest};
}

}  // namespace quentaro
