// Every split is enumerated, for a shot holds at most a few dozen picks and a plane model at
// most four branches: some tens of thousands of splits, each scored in constant time. The
// best are kept by a partial sort in a fixed order, so that the same picks give the same list.
#include "fit/shot_splits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace quentaro {

PointSums operator+(const PointSums& a, const PointSums& b) {
    return {a.count + b.count,
            a.offset + b.offset,
            a.time + b.time,
            a.offsetSquares + b.offsetSquares,
            a.offsetTimes + b.offsetTimes,
            a.timeSquares + b.timeSquares};
}

ShotSums::ShotSums(const std::vector<BranchPoint>& points) : prefix_(points.size() + 1) {
    for (std::size_t at = 0; at < points.size(); ++at) {
        const BranchPoint& p = points[at];
        prefix_[at + 1] =
            prefix_[at] +
            PointSums{
                1.0, p.offset, p.time, p.offset * p.offset, p.offset * p.time, p.time * p.time};
    }
}

PointSums ShotSums::of(std::size_t from, std::size_t to) const {
    const PointSums& a = prefix_[to];
    const PointSums& b = prefix_[from];
    return {a.count - b.count,
            a.offset - b.offset,
            a.time - b.time,
            a.offsetSquares - b.offsetSquares,
            a.offsetTimes - b.offsetTimes,
            a.timeSquares - b.timeSquares};
}

RunLine lineOfRun(const PointSums& s) {
    if (!(s.count > 0.0)) return {};
    const double meanOffset = s.offset / s.count;
    const double meanTime = s.time / s.count;
    const double xx = s.offsetSquares - s.offset * meanOffset;
    const double xt = s.offsetTimes - s.offset * meanTime;
    const double tt = std::max(0.0, s.timeSquares - s.time * meanTime);
    if (!(xx > 1e-12 * std::max(1.0, s.offsetSquares))) return {meanTime, 0.0, tt};
    const double slope = xt / xx;
    return {meanTime - slope * meanOffset, slope, std::max(0.0, tt - slope * xt)};
}

RunLine lineThroughShot(const PointSums& s) {
    if (!(s.offsetSquares > 0.0)) return {0.0, 0.0, std::max(0.0, s.timeSquares)};
    const double slope = s.offsetTimes / s.offsetSquares;
    return {0.0, slope, std::max(0.0, s.timeSquares - slope * s.offsetTimes)};
}

namespace {

// Scores one split whose branch ends are all set.
ShotSplit scored(const ShotSums& sums, const std::array<std::size_t, 5>& end, std::size_t n) {
    ShotSplit split{end, 0.0, true};
    double previous = std::numeric_limits<double>::infinity();
    for (std::size_t j = 1; j <= n; ++j) {
        const std::size_t from = j == 1 ? 0 : end[j - 1];
        if (from == end[j]) continue;
        const PointSums run = sums.of(from, end[j]);
        const RunLine line = j == 1 ? lineThroughShot(run) : lineOfRun(run);
        split.squares += line.squares;
        const bool rising = j == 1 ? line.slope > 0.0 : true;
        if (!(rising && line.slope < previous)) split.plausible = false;
        previous = line.slope;
    }
    return split;
}

bool better(const ShotSplit& a, const ShotSplit& b) {
    if (a.plausible != b.plausible) return a.plausible;
    if (a.squares != b.squares) return a.squares < b.squares;
    return a.end < b.end;
}

}  // namespace

std::vector<ShotSplit> bestSplits(const ShotSums& sums, std::int16_t layers, std::size_t count) {
    const auto n = static_cast<std::size_t>(layers);
    const std::size_t points = sums.size();
    if (n < 1 || points < fewestDirectPoints + (n - 1) * fewestHeadWavePoints) return {};
    std::vector<ShotSplit> splits;
    std::array<std::size_t, 5> end{};
    // Layer j's branch ends where the branches below it still find their fewest points.
    const std::function<void(std::size_t, std::size_t)> place = [&](std::size_t j,
                                                                    std::size_t from) {
        if (j == n) {
            end[n] = points;
            splits.push_back(scored(sums, end, n));
            return;
        }
        const std::size_t fewest = j == 1 ? fewestDirectPoints : fewestHeadWavePoints;
        const std::size_t below = (n - j) * fewestHeadWavePoints;
        for (std::size_t to = from + fewest; to + below <= points; ++to) {
            end[j] = to;
            place(j + 1, to);
        }
    };
    place(1, 0);
    // The deepest head wave may come up from the other shot only: its branch here is empty.
    if (n >= 2)
        for (ShotSplit split : bestSplits(sums, static_cast<std::int16_t>(n - 1), count)) {
            split.end[n] = points;
            splits.push_back(split);
        }
    const std::size_t kept = std::min(count, splits.size());
    std::partial_sort(splits.begin(), splits.begin() + static_cast<long>(kept), splits.end(),
                      better);
    splits.resize(kept);
    return splits;
}

}  // namespace quentaro
