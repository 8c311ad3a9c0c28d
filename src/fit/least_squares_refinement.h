// The refinement of a whole model against the picks with Ceres Solver: velocities kept positive
// and increasing downward, thicknesses at 0 or more, and a robust loss so that a wrong pick
// does not pull the model.
#pragma once

#include <vector>

#include "evaluation/robust_scale.h"
#include "fit/fit_forward_model.h"

namespace quentaro {

struct FitPick {
    double distance;  // from end A
    bool fromA;       // the forward shot's pick
    double time;
};

struct Refinement {
    FitModelValues values;
    double robustCost = 0.0;  // the robust loss summed over the picks at the end
};

// Starts from `start` (its layer count and spread length are kept) and returns the refined
// model, or the start itself when no step improves it. `forward` computes the lines; `noise`
// (ms) is the scale of the picks' errors, which sets the robust loss's. A weak pull toward
// flat interfaces and velocities doubling downward keeps directions that no pick sees (a
// thickness under no first arrival) from wandering; it is far below any pick's weight.
// `iterations` bounds each of its two stages: a few tell a promising start from a poor one.
Refinement refineModel(const std::vector<FitPick>& picks, const FitModelValues& start,
                       FitForwardModel forward, double noise, int iterations = 200);

// Residuals this far below 1 ms are the picks' own rounding: the smallest noise scale the fit
// takes.
constexpr double smallestNoise = 0.05;

// The robust loss the fit judges by, for a residual of `residual` ms at noise `noise`: the
// Cauchy loss, in units of the noise squared, so that a small residual costs its square.
double robustLoss(double residual, double noise);

}  // namespace quentaro
