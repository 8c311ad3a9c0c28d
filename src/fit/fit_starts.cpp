// Starts are cheap to make and to judge, refinements are not: the caller judges every start
// here and refines only the best few. Everything is in a fixed order so that the same picks
// always give the same fit.
#include "fit/fit_starts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "fit/joint_lines.h"
#include "fit/line_inversion.h"

namespace quentaro {
namespace {

// The radical inverse of `index` in `base`: the Halton sequence's coordinate.
double radicalInverse(std::size_t index, std::size_t base) {
    double value = 0.0;
    double scale = 1.0 / static_cast<double>(base);
    for (; index > 0; index /= base, scale /= static_cast<double>(base))
        value += static_cast<double>(index % base) * scale;
    return value;
}

constexpr std::array<std::size_t, 10> haltonBases{2, 3, 5, 7, 11, 13, 17, 19, 23, 29};

// From half the slowest apparent velocity of a pick seen from its shot to three times the
// fastest, within the bounds.
std::array<double, 2> velocityRangeOf(const ShotBranches& shots, const VelocityBounds& bounds) {
    double slowest = 0.0;
    double fastest = 0.0;
    for (const auto* points : {&shots.fromA, &shots.fromB})
        for (const BranchPoint& p : *points)
            if (p.offset > 0.0 && p.time > 0.0) {
                const double apparent = p.offset / p.time;
                slowest = slowest == 0.0 ? apparent : std::min(slowest, apparent);
                fastest = std::max(fastest, apparent);
            }
    if (!(slowest > 0.0)) return {bounds.lowest, bounds.highest};
    return {std::clamp(0.5 * slowest, bounds.lowest, bounds.highest),
            std::clamp(3.0 * fastest, bounds.lowest, bounds.highest)};
}

}  // namespace

std::vector<FitModelValues> spreadStarts(const ShotBranches& shots, std::int16_t layers,
                                         double length, const VelocityBounds& bounds,
                                         std::size_t count) {
    const auto [low, high] = velocityRangeOf(shots, bounds);
    const double logLow = std::log(low);
    const double logSpan = std::log(high) - logLow;
    const double thinnest = std::log(length / 200.0);
    const double thickSpan = std::log(100.0);
    const auto n = static_cast<std::size_t>(layers);
    std::vector<FitModelValues> starts;
    for (std::size_t index = 1; index <= count; ++index) {
        FitModelValues v;
        v.layerCount = layers;
        v.spreadLength = length;
        // The layers not in use stay infinite and sort last: the whole array is sorted, as g++
        // -O3 warns falsely of a sort bounded by the layer count.
        std::array<double, 4> velocities;
        velocities.fill(std::numeric_limits<double>::infinity());
        for (std::size_t i = 0; i < n; ++i)
            velocities[i] = std::exp(logLow + logSpan * radicalInverse(index, haltonBases[i]));
        std::sort(velocities.begin(), velocities.end());
        for (std::size_t i = 1; i <= n; ++i)
            v.velocity[i] =
                i == 1 ? velocities[0] : std::max(velocities[i - 1], 1.05 * v.velocity[i - 1]);
        for (std::size_t m = 1; m < n; ++m) {
            v.thicknessA[m] =
                std::exp(thinnest + thickSpan * radicalInverse(index, haltonBases[n + m - 1]));
            v.thicknessB[m] =
                std::exp(thinnest + thickSpan * radicalInverse(index, haltonBases[2 * n + m - 2]));
        }
        starts.push_back(withinBounds(v, bounds));
    }
    return starts;
}

std::vector<std::vector<FitModelValues>> lineStarts(const ShotBranches& shots, std::int16_t layers,
                                                    double length, FitForwardModel forward,
                                                    const VelocityBounds& bounds, std::size_t count,
                                                    OutlierBound bound) {
    std::vector<std::vector<FitModelValues>> starts;
    for (const FitLineSet& lines : bestLineSets(shots, layers, length, count, bound))
        starts.push_back(modelsOfLines(lines, length, forward, bounds));
    return starts;
}

std::vector<FitModelValues> deeperStarts(const FitModelValues& fewer) {
    const auto n = static_cast<std::size_t>(fewer.layerCount);
    const double length = fewer.spreadLength;
    std::vector<FitModelValues> starts;
    for (const double depth : {4.0, 0.5, 0.25, 0.1}) {
        FitModelValues v = fewer;
        v.layerCount = static_cast<std::int16_t>(n + 1);
        v.velocity[n + 1] = (depth > 1.0 ? 1.2 : 1.5) * fewer.velocity[n];
        v.thicknessA[n] = depth * length;
        v.thicknessB[n] = depth * length;
        starts.push_back(v);
    }
    for (std::size_t k = 1; k < n; ++k) {
        // A thin layer at the base of layer k, between its velocity and the next one's.
        FitModelValues v = fewer;
        v.layerCount = static_cast<std::int16_t>(n + 1);
        for (std::size_t i = n + 1; i > k + 1; --i) v.velocity[i] = fewer.velocity[i - 1];
        v.velocity[k + 1] = std::sqrt(fewer.velocity[k] * fewer.velocity[k + 1]);
        for (std::size_t m = n; m > k + 1; --m) {
            v.thicknessA[m] = fewer.thicknessA[m - 1];
            v.thicknessB[m] = fewer.thicknessB[m - 1];
        }
        v.thicknessA[k] = 0.9 * fewer.thicknessA[k];
        v.thicknessB[k] = 0.9 * fewer.thicknessB[k];
        v.thicknessA[k + 1] = 0.1 * fewer.thicknessA[k];
        v.thicknessB[k + 1] = 0.1 * fewer.thicknessB[k];
        starts.push_back(v);
    }
    return starts;
}

}  // namespace quentaro
