// The constraints are linear, and eliminated: a refractor's lines are its intercepts a at A and
// b at B and its reciprocal time r, a pick at offset u from A lying at a (1 - u / L) + r u / L
// and one at offset v from B at b (1 - v / L) + r v / L. The layers share no unknown but the
// direct wave's slowness, so the problem falls apart into one line through the shots and a
// 3 by 3 system per refractor, each from running sums; an intercept whose shot has no pick short
// of the far end drops out of its system.
#include "fit/joint_lines.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quentaro {
namespace {

// Candidates of each shot paired with every candidate of the other.
constexpr std::size_t splitsPerShot = 24;

struct Refractor {
    double interceptA;
    double interceptB;
    double reciprocal;
    double squares;
    std::array<bool, 2> unseen;
};

// The weight of a shot's picks on its intercept, relative to their count: below this, the picks
// stand at the far end, where only the reciprocal time shows.
constexpr double seenWeight = 1e-6;

// The normal equations of one shot's picks in (its intercept, r): rows [1 - w, w], w = u / L.
struct ShotNormal {
    double ii, ir, rr, ti, tr;
};

ShotNormal normalOf(const PointSums& s, double l) {
    const double w = s.offset / l;
    const double ww = s.offsetSquares / (l * l);
    const double wt = s.offsetTimes / l;
    return {s.count - 2.0 * w + ww, w - ww, ww, s.time - wt, wt};
}

Refractor refractorOf(const PointSums& a, const PointSums& b, double length) {
    const ShotNormal na = normalOf(a, length);
    const ShotNormal nb = normalOf(b, length);
    const std::array<bool, 2> unseen{!(na.ii > seenWeight * std::max(1.0, a.count)),
                                     !(nb.ii > seenWeight * std::max(1.0, b.count))};
    Eigen::Matrix3d normal = Eigen::Matrix3d::Zero();
    normal(0, 0) = unseen[0] ? 1.0 : na.ii;
    normal(1, 1) = unseen[1] ? 1.0 : nb.ii;
    normal(2, 2) = na.rr + nb.rr;
    normal(0, 2) = normal(2, 0) = unseen[0] ? 0.0 : na.ir;
    normal(1, 2) = normal(2, 1) = unseen[1] ? 0.0 : nb.ir;
    const Eigen::Vector3d right(unseen[0] ? 0.0 : na.ti, unseen[1] ? 0.0 : nb.ti, na.tr + nb.tr);
    const Eigen::Vector3d solution = normal.ldlt().solve(right);
    const double squares = a.timeSquares + b.timeSquares - solution.dot(right);
    Refractor r{solution(0), solution(1), solution(2), std::max(0.0, squares), unseen};
    // A refractor seen from one shot is taken as flat: its other line is this one's.
    if (unseen[0]) r.interceptA = r.interceptB;
    if (unseen[1]) r.interceptB = r.interceptA;
    if (unseen[0] && unseen[1]) r.squares = std::numeric_limits<double>::infinity();
    return r;
}

bool better(const FitLineSet& a, const FitLineSet& b) {
    if (a.plausible != b.plausible) return a.plausible;
    return a.robustSquares < b.robustSquares;
}

}  // namespace

namespace {

// [layer][shot]: the sums of each layer's picks from each shot (0: A, 1: B).
using LayerSums = std::array<std::array<PointSums, 2>, 5>;

FitLineSet linesOfSums(const LayerSums& sums, std::int16_t layers, double length) {
    const auto n = static_cast<std::size_t>(layers);
    FitLineSet lines;
    lines.layerCount = layers;
    const RunLine direct = lineThroughShot(sums[1][0] + sums[1][1]);
    lines.directSlowness = direct.slope;
    lines.squares = direct.squares;
    lines.plausible = direct.slope > 0.0;
    // The slopes of the layer above from each shot, where its picks show them.
    std::array<double, 2> above{direct.slope, direct.slope};
    for (std::size_t j = 2; j <= n; ++j) {
        const Refractor r = refractorOf(sums[j][0], sums[j][1], length);
        lines.interceptA[j] = r.interceptA;
        lines.interceptB[j] = r.interceptB;
        lines.reciprocal[j] = r.reciprocal;
        lines.unseen[j] = r.unseen;
        lines.squares += r.squares;
        const std::array<double, 2> slopes{(r.reciprocal - r.interceptA) / length,
                                           (r.reciprocal - r.interceptB) / length};
        for (std::size_t end = 0; end < 2; ++end) {
            if (r.unseen[end]) continue;
            if (!(slopes[end] < above[end])) lines.plausible = false;
            above[end] = slopes[end];
        }
    }
    if (!std::isfinite(lines.squares)) lines.plausible = false;
    return lines;
}

// The layer of the point at `at` of a shot in its split.
std::size_t layerOfPoint(const ShotSplit& split, std::size_t at, std::size_t n) {
    if (at >= split.trailing) return n - 1;
    for (std::size_t j = 1; j < n; ++j)
        if (at < split.end[j]) return j;
    return n;
}

double lineTimeAt(const FitLineSet& lines, std::size_t j, bool fromA, double offset,
                  double length) {
    if (j == 1) return lines.directSlowness * offset;
    const double intercept = fromA ? lines.interceptA[j] : lines.interceptB[j];
    return intercept + (lines.reciprocal[j] - intercept) * offset / length;
}

}  // namespace

FitLineSet jointLinesOf(const ShotSums& fromA, const ShotSplit& splitA, const ShotSums& fromB,
                        const ShotSplit& splitB, std::int16_t layers, double length) {
    const auto n = static_cast<std::size_t>(layers);
    LayerSums sums;
    for (std::size_t j = 1; j <= n; ++j)
        sums[j] = {layerSums(fromA, splitA, j, n), layerSums(fromB, splitB, j, n)};
    FitLineSet lines = linesOfSums(sums, layers, length);
    lines.splitA = splitA;
    lines.splitB = splitB;
    return lines;
}

namespace {

// Each pick's residual from its branch's line: the picks of A, then those of B, by offset.
std::vector<double> residualsOfLines(const ShotBranches& shots, const FitLineSet& lines,
                                     double length) {
    const auto n = static_cast<std::size_t>(lines.layerCount);
    std::vector<double> residuals;
    for (const bool fromA : {true, false}) {
        const std::vector<BranchPoint>& points = fromA ? shots.fromA : shots.fromB;
        const ShotSplit& split = fromA ? lines.splitA : lines.splitB;
        for (std::size_t at = 0; at < points.size(); ++at) {
            const std::size_t j = layerOfPoint(split, at, n);
            residuals.push_back(points[at].time -
                                lineTimeAt(lines, j, fromA, points[at].offset, length));
        }
    }
    return residuals;
}

}  // namespace

FitLineSet trimmedLines(const ShotBranches& shots, const FitLineSet& lines, double length,
                        OutlierBound bound) {
    const auto n = static_cast<std::size_t>(lines.layerCount);
    const std::vector<double> residuals = residualsOfLines(shots, lines, length);
    const double beyond = bound(residuals);
    LayerSums sums;
    std::size_t k = 0;
    for (const bool fromA : {true, false}) {
        const std::vector<BranchPoint>& points = fromA ? shots.fromA : shots.fromB;
        const ShotSplit& split = fromA ? lines.splitA : lines.splitB;
        for (std::size_t at = 0; at < points.size(); ++at, ++k) {
            if (!(std::fabs(residuals[k]) <= beyond)) continue;
            const BranchPoint& p = points[at];
            PointSums& layer = sums[layerOfPoint(split, at, n)][fromA ? 0 : 1];
            layer =
                layer +
                PointSums{
                    1.0, p.offset, p.time, p.offset * p.offset, p.offset * p.time, p.time * p.time};
        }
    }
    FitLineSet trimmed = linesOfSums(sums, lines.layerCount, length);
    trimmed.splitA = lines.splitA;
    trimmed.splitB = lines.splitB;
    return trimmed;
}

namespace {

// The lines without their outliers, twice over, and their misfit of all picks with each
// outlier's square taken as the bound's.
FitLineSet robustLines(const ShotBranches& shots, FitLineSet lines, double length,
                       OutlierBound bound) {
    constexpr int trimmings = 2;
    for (int pass = 0; pass < trimmings; ++pass) lines = trimmedLines(shots, lines, length, bound);
    const std::vector<double> residuals = residualsOfLines(shots, lines, length);
    const double beyond = bound(residuals);
    lines.robustSquares = 0.0;
    for (const double r : residuals) lines.robustSquares += std::min(r * r, beyond * beyond);
    if (!std::isfinite(lines.robustSquares)) lines.plausible = false;
    return lines;
}

}  // namespace

std::vector<FitLineSet> bestLineSets(const ShotBranches& shots, std::int16_t layers, double length,
                                     std::size_t count, OutlierBound bound) {
    const ShotSums sumsA(shots.fromA);
    const ShotSums sumsB(shots.fromB);
    const std::vector<ShotSplit> splitsA = bestSplits(sumsA, layers, splitsPerShot);
    const std::vector<ShotSplit> splitsB = bestSplits(sumsB, layers, splitsPerShot);
    std::vector<FitLineSet> sets;
    for (const ShotSplit& a : splitsA)
        for (const ShotSplit& b : splitsB) {
            if (a.end[1] + b.end[1] == 0) continue;  // no pick of the direct wave
            const auto n = static_cast<std::size_t>(layers);
            if (n >= 2 && layerSums(sumsA, a, n, n).count == 0.0 &&
                layerSums(sumsB, b, n, n).count == 0.0)
                continue;
            if (layers > 1 && (shots.fromA.empty() || shots.fromB.empty())) continue;
            FitLineSet lines = jointLinesOf(sumsA, a, sumsB, b, layers, length);
            if (!std::isfinite(lines.squares)) continue;
            lines.robustSquares = lines.squares;
            sets.push_back(bound ? robustLines(shots, lines, length, bound) : lines);
        }
    const std::size_t kept = std::min(count, sets.size());
    std::stable_sort(sets.begin(), sets.end(), better);
    sets.resize(kept);
    return sets;
}

}  // namespace quentaro
