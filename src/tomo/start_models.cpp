// The gradient by a search over a grid of two of its parameters, refined three times around
// the best: the surface velocity and the velocity at the far picks' offset where the picks
// give them, else the surface velocity and the gradient; the layers by depth and a box of three
// by three cells.
#include "tomo/start_models.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tomo/apparent_velocities.h"

namespace quentaro {
namespace {

double unheldTime(double offset, double v0, double g) {
    if (g <= 0.0) return offset / v0;
    return 2.0 * std::asinh(g * offset / (2.0 * v0)) / g;
}

double gradientTime(double offset, const VelocityGradient& v) {
    const double v0 = v.surfaceVelocity, g = v.gradient;
    if (g <= 0.0 || !std::isfinite(v.heldBelow)) return unheldTime(offset, v0, g);
    // The ray that turns at the held depth leaves it at this offset; beyond, the head wave.
    const double held = v0 + g * v.heldBelow;
    const double turningOffset = 2.0 * std::sqrt(held * held - v0 * v0) / g;
    if (offset <= turningOffset) return unheldTime(offset, v0, g);
    return unheldTime(turningOffset, v0, g) + (offset - turningOffset) / held;
}

double weightedMisfit(const std::vector<TomoPick>& picks, const VelocityGradient& v) {
    double sum = 0.0;
    for (const TomoPick& pick : picks) {
        const double offset =
            std::hypot(pick.geophoneAt.x - pick.shotAt.x, pick.geophoneAt.z - pick.shotAt.z);
        if (offset <= 0.0 || pick.timeS <= 0.0) continue;
        const double misfit = (pick.timeS - gradientTime(offset, v)) / pick.errorS;
        sum += misfit * misfit;
    }
    return sum;
}

// A box of two parameters searched on a grid, refined around the best; `gradientOf` makes the
// candidate of a pair.
struct SearchBox {
    double firstFrom, firstTo;
    double secondFrom, secondTo;
};

template <typename Candidate>
VelocityGradient bestInBox(const std::vector<TomoPick>& picks, const SearchBox& box,
                           const Candidate& gradientOf, double& first, double& second) {
    constexpr int steps = 24;
    VelocityGradient best = gradientOf(box.firstFrom, box.secondFrom);
    double bestMisfit = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= steps; ++i)
        for (int k = 0; k <= steps; ++k) {
            const double a = box.firstFrom + (box.firstTo - box.firstFrom) * i / steps;
            const double b = box.secondFrom + (box.secondTo - box.secondFrom) * k / steps;
            const VelocityGradient candidate = gradientOf(a, b);
            const double misfit = weightedMisfit(picks, candidate);
            if (misfit < bestMisfit) {
                bestMisfit = misfit;
                best = candidate;
                first = a;
                second = b;
            }
        }
    return best;
}

template <typename Candidate>
VelocityGradient searchGradient(const std::vector<TomoPick>& picks, SearchBox box,
                                const Candidate& gradientOf) {
    double first = box.firstFrom, second = box.secondFrom;
    VelocityGradient best = bestInBox(picks, box, gradientOf, first, second);
    for (int refinement = 0; refinement < 3; ++refinement) {
        const double firstStep = (box.firstTo - box.firstFrom) / 12.0;
        const double secondStep = (box.secondTo - box.secondFrom) / 12.0;
        box = {std::max(box.firstFrom, first - firstStep), std::min(box.firstTo, first + firstStep),
               std::max(box.secondFrom, second - secondStep),
               std::min(box.secondTo, second + secondStep)};
        best = bestInBox(picks, box, gradientOf, first, second);
    }
    return best;
}

constexpr double apparentFactor = 1.25;
// The far picks' slope is an average over their offsets; the deepest ray turns a little faster.
constexpr double fastestFactor = 1.1;

// The surface velocity and the velocity at the far picks' offset, as logarithms, each within
// its factor of the apparent one and within the range; the gradient held below where the ray
// of the longest offset turns, or where it passes the far picks' apparent velocity (and a
// little), whichever is shallower: no start is faster than the fastest ground the picks show.
VelocityGradient fitToApparent(const std::vector<TomoPick>& picks,
                               const ApparentVelocities& apparent, const VelocityRange& range) {
    const auto logWithin = [&](double v, double factor) {
        return std::clamp(std::log(v * factor), std::log(range.lowest), std::log(range.highest));
    };
    const SearchBox box{logWithin(apparent.nearVelocity, 1.0 / apparentFactor),
                        logWithin(apparent.nearVelocity, apparentFactor),
                        logWithin(apparent.farVelocity, 1.0 / apparentFactor),
                        logWithin(apparent.farVelocity, apparentFactor)};
    const double fastest = std::min(apparent.farVelocity * fastestFactor, range.highest);
    return searchGradient(picks, box, [&apparent, fastest](double logSurface, double logFar) {
        const double v0 = std::exp(logSurface), far = std::exp(logFar);
        if (far <= v0) return VelocityGradient{v0, 0.0};
        // The ray that leaves at offset x turns where v^2 = v0^2 + (g x / 2)^2.
        const double g = 2.0 * std::sqrt(far * far - v0 * v0) / apparent.farOffset;
        const double half = g * apparent.longestOffset / 2.0;
        const double held = std::max(v0, std::min(std::sqrt(v0 * v0 + half * half), fastest));
        return VelocityGradient{v0, g, (held - v0) / g};
    });
}

}  // namespace

VelocityGradient fitVelocityGradient(const std::vector<TomoPick>& picks,
                                     const VelocityRange& range) {
    if (const auto apparent = apparentVelocities(picks))
        return fitToApparent(picks, *apparent, range);
    const SearchBox box{std::log(range.lowest), std::log(range.highest), 0.0, 400.0};
    return searchGradient(picks, box, [](double logSurface, double gradient) {
        return VelocityGradient{std::exp(logSurface), std::max(gradient, 0.0)};
    });
}

double gradientVelocity(const VelocityGradient& gradient, double depth) {
    return gradient.surfaceVelocity +
           gradient.gradient * std::clamp(depth, 0.0, gradient.heldBelow);
}

std::vector<double> gradientSlowness(const TomoGrid& grid, const VelocityGradient& gradient) {
    std::vector<double> slowness(grid.cellCount(), 0.0);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            if (!grid.inModel(row, column)) continue;
            const double depth = depthBelowSurface(grid, column, grid.centreZ(row));
            slowness[grid.cellAt(row, column)] = 1.0 / gradientVelocity(gradient, depth);
        }
    return slowness;
}

namespace {

double layerVelocityAt(const LayeredStart& layers, double x, double depth) {
    const double span = layers.endBX - layers.endAX;
    const double f = span != 0.0 ? std::clamp((x - layers.endAX) / span, 0.0, 1.0) : 0.0;
    std::size_t layer = 0;
    while (layer < layers.interfaceDepths.size()) {
        const auto [atA, atB] = layers.interfaceDepths[layer];
        if (depth < atA + f * (atB - atA)) break;
        ++layer;
    }
    return layers.velocities[std::min(layer, layers.velocities.size() - 1)];
}

}  // namespace

std::vector<double> layeredSlowness(const TomoGrid& grid, const LayeredStart& layers) {
    std::vector<double> sharp(grid.cellCount(), 0.0);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            if (grid.inModel(row, column))
                sharp[grid.cellAt(row, column)] =
                    1.0 / layerVelocityAt(layers, grid.centreX(column),
                                          depthBelowSurface(grid, column, grid.centreZ(row)));
    std::vector<double> smooth(grid.cellCount(), 0.0);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            if (!grid.inModel(row, column)) continue;
            double sum = 0.0;
            int count = 0;
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = column - 1; c <= column + 1; ++c)
                    if (grid.inModel(r, c)) {
                        sum += sharp[grid.cellAt(r, c)];
                        ++count;
                    }
            smooth[grid.cellAt(row, column)] = sum / count;
        }
    return smooth;
}

}  // namespace quentaro
