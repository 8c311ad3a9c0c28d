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
    return a.squares < b.squares;
}

}  // namespace

FitLineSet jointLinesOf(const ShotSums& fromA, const ShotSplit& splitA, const ShotSums& fromB,
                        const ShotSplit& splitB, std::int16_t layers, double length) {
    const auto n = static_cast<std::size_t>(layers);
    FitLineSet lines;
    lines.layerCount = layers;
    const RunLine direct =
        lineThroughShot(layerSums(fromA, splitA, 1, n) + layerSums(fromB, splitB, 1, n));
    lines.directSlowness = direct.slope;
    lines.squares = direct.squares;
    lines.plausible = direct.slope > 0.0;
    // The slopes of the layer above from each shot, where its picks show them.
    std::array<double, 2> above{direct.slope, direct.slope};
    for (std::size_t j = 2; j <= n; ++j) {
        const Refractor r =
            refractorOf(layerSums(fromA, splitA, j, n), layerSums(fromB, splitB, j, n), length);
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

std::vector<FitLineSet> bestLineSets(const ShotBranches& shots, std::int16_t layers, double length,
                                     std::size_t count) {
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
            if (std::isfinite(lines.squares)) sets.push_back(lines);
        }
    const std::size_t kept = std::min(count, sets.size());
    std::stable_sort(sets.begin(), sets.end(), better);
    sets.resize(kept);
    return sets;
}

}  // namespace quentaro
