// The refinement of a whole model against the picks with Ceres Solver: velocities within their
// bounds and increasing downward, thicknesses at 0 or more, and Huber's loss on the scale of the
// fit's own residuals, re-estimated as the model moves, so that a wrong pick does not pull it.
#pragma once

#include <vector>

#include "fit/fit_forward_model.h"
#include "fit/velocity_bounds.h"

namespace quentaro {

struct FitPick {
    double distance;  // from end A
    bool fromA;       // the forward shot's pick
    double time;
};

struct Refinement {
    FitModelValues values;
    double scale = 0.0;  // ms: the robust scale of the residuals at the end
};

// Starts from `start` (its layer count and spread length are kept) and returns the refined
// model, or the start itself when no step improves it. `forward` computes the lines. The loss is
// Huber's at 1.345 times the robust scale of the residuals, re-estimated after each solve while
// it still moves (`rounds` solves at most). A weak pull toward flat interfaces and velocities
// doubling downward keeps directions that no pick sees (a thickness under no first arrival) from
// wandering; it is far below any pick's weight. `iterations` bounds each solve: a few tell a
// promising start from a poor one.
Refinement refineModel(const std::vector<FitPick>& picks, const FitModelValues& start,
                       FitForwardModel forward, const VelocityBounds& bounds, int iterations = 200,
                       int rounds = 3);

// The residuals of the picks (pick minus model's first arrival) for the values; infinite ones
// where the lines are not finite.
std::vector<double> residualsOf(const std::vector<FitPick>& picks, const FitModelValues& values,
                                FitForwardModel forward);

// Huber's loss is quadratic up to this many robust scales: 95 % efficiency for Gaussian noise.
constexpr double huberPerScale = 1.345;

// The smallest scale the loss takes, in ms: far below any pick's rounding, so that noise-free
// picks still fit to their last digit.
constexpr double smallestScale = 1e-4;

}  // namespace quentaro
