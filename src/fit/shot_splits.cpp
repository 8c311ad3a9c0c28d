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

PointSums layerSums(const ShotSums& sums, const ShotSplit& split, std::size_t j,
                    std::size_t layers) {
    const PointSums run = sums.of(j == 1 ? 0 : split.end[j - 1], split.end[j]);
    if (j + 1 != layers || split.trailing >= sums.size()) return run;
    return run + sums.of(split.trailing, sums.size());
}

namespace {

// A run's slope says something only where its points spread in offset: a lone point's does not.
bool slopeKnown(const PointSums& run, std::size_t j) {
    return j == 1 ? run.offsetSquares > 0.0 : run.count >= 2.0;
}

// Scores one split whose branch ends are all set.
ShotSplit scored(const ShotSums& sums, ShotSplit split, std::size_t n) {
    split.squares = 0.0;
    split.plausible = true;
    double previous = std::numeric_limits<double>::infinity();
    for (std::size_t j = 1; j <= n; ++j) {
        const PointSums run = layerSums(sums, split, j, n);
        if (run.count == 0.0) continue;
        const RunLine line = j == 1 ? lineThroughShot(run) : lineOfRun(run);
        split.squares += line.squares;
        if (!slopeKnown(run, j)) continue;
        const bool rising = j == 1 ? line.slope > 0.0 : true;
        if (!(rising && line.slope < previous)) split.plausible = false;
        previous = line.slope;
    }
    return split;
}

bool better(const ShotSplit& a, const ShotSplit& b) {
    if (a.plausible != b.plausible) return a.plausible;
    if (a.squares != b.squares) return a.squares < b.squares;
    if (a.end != b.end) return a.end < b.end;
    return a.trailing > b.trailing;
}

// Calls `use` with the ends of every division of `points` into runs of at least `fewest[r]`
// points each, the last of at most `mostLast`.
void forEachDivision(std::size_t points, const std::vector<std::size_t>& fewest,
                     std::size_t mostLast,
                     const std::function<void(const std::vector<std::size_t>&)>& use) {
    std::vector<std::size_t> ends(fewest.size());
    std::vector<std::size_t> after(fewest.size() + 1, 0);  // the fewest points the later runs take
    for (std::size_t r = fewest.size(); r-- > 0;) after[r] = after[r + 1] + fewest[r];
    const std::function<void(std::size_t, std::size_t)> place = [&](std::size_t r,
                                                                    std::size_t from) {
        if (r + 1 == fewest.size()) {
            if (points - from > mostLast) return;
            ends[r] = points;
            use(ends);
            return;
        }
        for (std::size_t to = from + fewest[r]; to + after[r + 1] <= points; ++to) {
            ends[r] = to;
            place(r + 1, to);
        }
    };
    if (after[0] <= points) place(0, 0);
}

// Layers 1 to n in order, each head wave taking its fewest points; with `trailing`, a last run
// of the layer above the deepest, whose branch before the deepest's may then be empty.
std::vector<std::size_t> fewestOfRuns(std::size_t n, bool trailing) {
    std::vector<std::size_t> fewest(n, fewestHeadWavePoints);
    fewest[0] = fewestDirectPoints;
    if (trailing) {
        fewest[n - 2] = 0;
        fewest.push_back(1);
    }
    return fewest;
}

}  // namespace

std::vector<ShotSplit> bestSplits(const ShotSums& sums, std::int16_t layers, std::size_t count) {
    const auto n = static_cast<std::size_t>(layers);
    const std::size_t points = sums.size();
    if (n < 1 || points < fewestDirectPoints + (n - 1) * fewestHeadWavePoints) return {};
    std::vector<ShotSplit> splits;
    forEachDivision(points, fewestOfRuns(n, false), points,
                    [&](const std::vector<std::size_t>& ends) {
                        ShotSplit split;
                        std::copy(ends.begin(), ends.end(), split.end.begin() + 1);
                        split.trailing = points;
                        splits.push_back(scored(sums, split, n));
                    });
    if (n >= 3)
        forEachDivision(points, fewestOfRuns(n, true), mostTrailingPoints,
                        [&](const std::vector<std::size_t>& ends) {
                            ShotSplit split;
                            std::copy(ends.begin(), ends.end() - 1, split.end.begin() + 1);
                            split.trailing = split.end[n];
                            splits.push_back(scored(sums, split, n));
                        });
    // The deepest head wave may come up from the other shot only: its branch here is empty.
    if (n >= 2)
        for (ShotSplit split : bestSplits(sums, static_cast<std::int16_t>(n - 1), count)) {
            if (split.trailing < points) continue;  // the layer above would end before it
            split.end[n] = points;
            split.trailing = points;
            splits.push_back(split);
        }
    const std::size_t kept = std::min(count, splits.size());
    std::partial_sort(splits.begin(), splits.begin() + static_cast<long>(kept), splits.end(),
                      better);
    splits.resize(kept);
    return splits;
}

}  // namespace quentaro
