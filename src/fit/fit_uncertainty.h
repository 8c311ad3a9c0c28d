// The standard errors of a fitted model: the covariance of the velocities and thicknesses from
// the Jacobian of the first arrivals at the solution, scaled by the robust scale of the
// residuals with the correction m / (m - p) for m picks and p parameters.
#pragma once

#include <array>
#include <vector>

#include "evaluation/robust_scale.h"
#include "fit/fit_forward_model.h"
#include "fit/least_squares_refinement.h"

namespace quentaro {

// Indexed like FitModelValues; infinity where the picks do not determine the value at all.
struct FitErrors {
    std::array<double, 5> velocity{};
    std::array<double, 4> thicknessA{};
    std::array<double, 4> thicknessB{};
};

// `picks` are those the model is judged by (outliers left out); `scale` is the robust scale of
// their residuals in ms. With no more picks than parameters every error is infinite.
FitErrors standardErrorsOf(const std::vector<FitPick>& picks, const FitModelValues& values,
                           FitForwardModel forward, double scale);

}  // namespace quentaro
