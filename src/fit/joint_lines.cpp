// The constraints are linear, and eliminated: a refractor's lines are its intercept a at A,
// its slope p from A and its slope q from B, the intercept at B being a + (p - q) L. The
// layers share no unknown but the direct wave's slowness, so the problem falls apart into one
// line through the shots and a 3 by 3 system per refractor, each from running sums.
#include "fit/joint_lines.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

namespace quentaro {
namespace {

// Candidates of each shot paired with every candidate of the other.
constexpr std::size_t splitsPerShot = 24;

struct Refractor {
    double intercept;  // at A
    double slopeA;     // ms per unit from A
    double slopeB;     // ms per unit from B
    double squares;
};

// The rows of A's picks are [1, u / L, 0], those of B's [1, 1, v / L - 1] for offsets u from A
// and v from B: the slopes times L, so that the columns are of one size.
Refractor refractorOf(const PointSums& a, const PointSums& b, double length) {
    // A wave that comes up from one shot only is taken as flat: its other line is this one's.
    if (a.count == 0.0 || b.count == 0.0) {
        const RunLine line = lineOfRun(a.count == 0.0 ? b : a);
        return {line.intercept, line.slope, line.slope, line.squares};
    }
    const double l = length;
    const double bv = b.offset / l - b.count;  // the sum of v / L - 1
    Eigen::Matrix3d normal;
    normal(0, 0) = a.count + b.count;
    normal(0, 1) = a.offset / l + b.count;
    normal(0, 2) = bv;
    normal(1, 1) = a.offsetSquares / (l * l) + b.count;
    normal(1, 2) = bv;
    normal(2, 2) = b.offsetSquares / (l * l) - 2.0 * b.offset / l + b.count;
    normal(1, 0) = normal(0, 1);
    normal(2, 0) = normal(0, 2);
    normal(2, 1) = normal(1, 2);
    const Eigen::Vector3d right(a.time + b.time, a.offsetTimes / l + b.time,
                                b.offsetTimes / l - b.time);
    const Eigen::Vector3d solution = normal.ldlt().solve(right);
    const double squares = a.timeSquares + b.timeSquares - solution.dot(right);
    return {solution(0), solution(1) / l, solution(2) / l, std::max(0.0, squares)};
}

bool better(const FitLineSet& a, const FitLineSet& b) {
    if (a.plausible != b.plausible) return a.plausible;
    return a.squares < b.squares;
}

}  // namespace

FitLineSet jointLinesOf(const ShotSums& fromA, const ShotSplit& splitA, const ShotSums& fromB,
                        const ShotSplit& splitB, std::int16_t layers, double length) {
    FitLineSet lines;
    lines.layerCount = layers;
    const RunLine direct = lineThroughShot(fromA.of(0, splitA.end[1]) + fromB.of(0, splitB.end[1]));
    lines.directSlowness = direct.slope;
    lines.squares = direct.squares;
    lines.plausible = direct.slope > 0.0;
    double aboveA = direct.slope;
    double aboveB = direct.slope;
    for (std::size_t j = 2; j <= static_cast<std::size_t>(layers); ++j) {
        const Refractor r = refractorOf(fromA.of(splitA.end[j - 1], splitA.end[j]),
                                        fromB.of(splitB.end[j - 1], splitB.end[j]), length);
        lines.interceptA[j] = r.intercept;
        lines.reciprocal[j] = r.intercept + r.slopeA * length;
        lines.interceptB[j] = r.intercept + (r.slopeA - r.slopeB) * length;
        lines.squares += r.squares;
        if (!(r.slopeA < aboveA && r.slopeB < aboveB)) lines.plausible = false;
        aboveA = r.slopeA;
        aboveB = r.slopeB;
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
            if (n >= 2 && a.end[n - 1] == a.end[n] && b.end[n - 1] == b.end[n]) continue;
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
