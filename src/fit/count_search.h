// The best model of one layer count for picks in double precision: lines first, from every
// split of each shot's picks into branches, the best few inverted to plane models, refined by the
// whole model, and judged by the misfit on the fit's own residual scale. Beside the starts of
// the lines, the count below's model with a layer added and the user's model.
#pragma once

#include <optional>
#include <vector>

#include "fit/fit_forward_model.h"
#include "fit/least_squares_refinement.h"
#include "fit/velocity_bounds.h"

namespace quentaro {

struct CountStarts {
    std::optional<FitModelValues> fewer;  // the count below's model
    std::optional<FitModelValues> given;  // the user's model of this count
};

// The residual scale of a model (ms, at least smallestScale): 1.4826 times the median
// magnitude of all residuals.
double residualScaleOf(const std::vector<double>& residuals);

// An outlier's residual exceeds this many residual scales, and 1 ms.
constexpr double outlierScales = 4.0;
constexpr double smallestOutlier = 1.0;
double outlierBeyond(double scale);

// How well a model fits (ms): the RMS of the residuals, each outlier's counted as the outlier
// bound. Infinite for a model whose lines are not finite.
double fitQualityOf(const std::vector<double>& residuals);

// The best model found first, then the next best of distinct fit quality and, with a count
// below, its model with a layer added as it is: the fit's double precision and the program's
// single precision may rank near models apart, and the program's judges. Empty when no start
// gives a model that can be computed.
std::vector<FitModelValues> bestModelsOfCount(const std::vector<FitPick>& picks,
                                              std::int16_t layers, double spreadLength,
                                              FitForwardModel forward, const VelocityBounds& bounds,
                                              const CountStarts& extra);

// The best model found, or nothing when no start gives one that can be computed. The same
// picks always give the same model; the count below's model with a layer added is among the
// candidates as it is, so that a layer more never fits worse.
std::optional<FitModelValues> bestModelOfCount(const std::vector<FitPick>& picks,
                                               std::int16_t layers, double spreadLength,
                                               FitForwardModel forward,
                                               const VelocityBounds& bounds,
                                               const CountStarts& extra);

}  // namespace quentaro
