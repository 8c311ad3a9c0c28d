// Dynamic programming over the split points: the cheapest split of the first j points into k
// segments, from running sums that give any run's least-squares line in constant time.
#include "fit/branch_segments.h"

#include <limits>

namespace quentaro {
namespace {

// Entry k of each sum covers the first k points and entry 0 is zero, so the sum over a run [from,
// to) is entry `to` minus entry `from`, with no special case for a run that starts at the first
// point.
struct RunningSums {
    std::vector<double> x, t, xx, xt, tt;
    explicit RunningSums(const std::vector<BranchPoint>& points)
        : x(points.size() + 1),
          t(points.size() + 1),
          xx(points.size() + 1),
          xt(points.size() + 1),
          tt(points.size() + 1) {
        for (std::size_t at = 0; at < points.size(); ++at) {
            const BranchPoint& p = points[at];
            x[at + 1] = x[at] + p.offset;
            t[at + 1] = t[at] + p.time;
            xx[at + 1] = xx[at] + p.offset * p.offset;
            xt[at + 1] = xt[at] + p.offset * p.time;
            tt[at + 1] = tt[at] + p.time * p.time;
        }
    }
};

struct LineFit {
    Segment line;
    double squares;
};

// The least-squares line through points [from, to).
LineFit fitRun(const RunningSums& sums, std::size_t from, std::size_t to) {
    // The run must not be empty, since n divides below; both searches pass runs of at least two
    // points.
    const double n = static_cast<double>(to - from);
    const double sx = sums.x[to] - sums.x[from];
    const double st = sums.t[to] - sums.t[from];
    // Sums about the run's mean. The points (1, 3), (2, 5), (3, 7) give sxx = 14 - 12 = 2, sxt =
    // 34 - 30 = 4 and stt = 83 - 75 = 8, hence slope 2, intercept (15 - 12) / 3 = 1 and misfit 8 -
    // 2 * 4 = 0.
    const double sxx = sums.xx[to] - sums.xx[from] - sx * sx / n;
    const double sxt = sums.xt[to] - sums.xt[from] - sx * st / n;
    const double stt = sums.tt[to] - sums.tt[from] - st * st / n;
    // When all offsets of a run are equal sxx is 0; the line is then flat at the mean time, and
    // plausibleSplits drops it for its zero slope.
    const double slope = sxx > 0.0 ? sxt / sxx : 0.0;
    const double squares = sxx > 0.0 ? stt - slope * sxt : stt;
    // Rounding in the differences can leave a perfect fit slightly below zero.
    return {{(st - slope * sx) / n, slope}, squares > 0.0 ? squares : 0.0};
}

// Extends `chosen` by every plausible run after point `from`, and collects the full splits.
void extendSplits(const RunningSums& sums, std::size_t from, std::size_t left, std::size_t n,
                  std::vector<Segment>& chosen, std::vector<std::vector<Segment>>& splits) {
    const double above =
        chosen.empty() ? std::numeric_limits<double>::infinity() : chosen.back().slope;
    // The last run has no choice of end: it must take every point that remains.
    if (left == 1) {
        const Segment line = fitRun(sums, from, n).line;
        if (line.slope > 0.0 && line.slope < above) {
            chosen.push_back(line);
            splits.push_back(chosen);
            chosen.pop_back();
        }
        return;
    }
    // Leaves two points for each later run: with n = 7, left = 3 and from = 0, `to` takes 2 and 3.
    for (std::size_t to = from + 2; to + 2 * (left - 1) <= n; ++to) {
        const Segment line = fitRun(sums, from, to).line;
        if (!(line.slope > 0.0 && line.slope < above)) continue;
        chosen.push_back(line);
        extendSplits(sums, to, left - 1, n, chosen, splits);
        chosen.pop_back();
    }
}

}  // namespace

std::vector<std::vector<Segment>> plausibleSplits(const std::vector<BranchPoint>& points,
                                                  std::size_t count) {
    std::vector<std::vector<Segment>> splits;
    // A count of 0 must stop here, because left - 1 would wrap round in the recursion.
    if (count == 0 || points.size() < 2 * count) return splits;
    const RunningSums sums(points);
    std::vector<Segment> chosen;
    extendSplits(sums, 0, count, points.size(), chosen, splits);
    return splits;
}

std::optional<std::vector<Segment>> splitIntoSegments(const std::vector<BranchPoint>& points,
                                                      std::size_t count) {
    const std::size_t n = points.size();
    if (count == 0 || n < 2 * count) return std::nullopt;
    const RunningSums sums(points);
    constexpr double none = std::numeric_limits<double>::infinity();
    // cost[k][j]: the first j points in k segments; start[k][j]: where the last one begins.
    std::vector<std::vector<double>> cost(count + 1, std::vector<double>(n + 1, none));
    std::vector<std::vector<std::size_t>> start(count + 1, std::vector<std::size_t>(n + 1, 0));
    // The other entries of row 0 stay infinite, which forces the first segment to start at point
    // 0.
    cost[0][0] = 0.0;
    for (std::size_t k = 1; k <= count; ++k)
        for (std::size_t j = 2 * k; j <= n; ++j)
            for (std::size_t i = 2 * (k - 1); i + 2 <= j; ++i) {
                if (cost[k - 1][i] == none) continue;
                const double total = cost[k - 1][i] + fitRun(sums, i, j).squares;
                // Strictly less, so among equal totals the earliest start is kept.
                if (total < cost[k][j]) {
                    cost[k][j] = total;
                    start[k][j] = i;
                }
            }
    std::vector<Segment> segments(count);
    // Walks back from the last segment: where one begins, the one before it ends.
    for (std::size_t k = count, j = n; k >= 1; --k) {
        const std::size_t i = start[k][j];
        segments[k - 1] = fitRun(sums, i, j).line;
        segments[k - 1].from = i;
        segments[k - 1].to = j;
        j = i;
    }
    return segments;
}

}  // namespace quentaro
