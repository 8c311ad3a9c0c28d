// The gradient by a search over a grid of surface velocities and gradients, refined twice
// around the best; the layers by depth and a box of three by three cells.
#include "tomo/start_models.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quentaro {
namespace {

double gradientTime(double offset, const VelocityGradient& v) {
    if (v.gradient <= 0.0) return offset / v.surfaceVelocity;
    return 2.0 * std::asinh(v.gradient * offset / (2.0 * v.surfaceVelocity)) / v.gradient;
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

struct SearchBox {
    double logVelocityFrom, logVelocityTo;  // log of m/s
    double gradientFrom, gradientTo;
};

VelocityGradient bestInBox(const std::vector<TomoPick>& picks, const SearchBox& box) {
    constexpr int steps = 24;
    VelocityGradient best{std::exp(box.logVelocityFrom), box.gradientFrom};
    double bestMisfit = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= steps; ++i)
        for (int k = 0; k <= steps; ++k) {
            const double logVelocity =
                box.logVelocityFrom + (box.logVelocityTo - box.logVelocityFrom) * i / steps;
            const double gradient =
                box.gradientFrom + (box.gradientTo - box.gradientFrom) * k / steps;
            const VelocityGradient candidate{std::exp(logVelocity), std::max(gradient, 0.0)};
            const double misfit = weightedMisfit(picks, candidate);
            if (misfit < bestMisfit) {
                bestMisfit = misfit;
                best = candidate;
            }
        }
    return best;
}

}  // namespace

VelocityGradient fitVelocityGradient(const std::vector<TomoPick>& picks) {
    SearchBox box{std::log(50.0), std::log(8000.0), 0.0, 400.0};
    VelocityGradient best = bestInBox(picks, box);
    for (int refinement = 0; refinement < 3; ++refinement) {
        const double velocityStep = (box.logVelocityTo - box.logVelocityFrom) / 12.0;
        const double gradientStep = (box.gradientTo - box.gradientFrom) / 12.0;
        box = {std::log(best.surfaceVelocity) - velocityStep,
               std::log(best.surfaceVelocity) + velocityStep,
               std::max(0.0, best.gradient - gradientStep), best.gradient + gradientStep};
        best = bestInBox(picks, box);
    }
    return best;
}

std::vector<double> gradientSlowness(const TomoGrid& grid, const VelocityGradient& gradient) {
    std::vector<double> slowness(grid.cellCount(), 0.0);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            if (!grid.inModel(row, column)) continue;
            const double depth = depthBelowSurface(grid, column, grid.centreZ(row));
            slowness[grid.cellAt(row, column)] =
                1.0 / (gradient.surfaceVelocity + gradient.gradient * depth);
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
