// The refinement of a whole model against the picks with Ceres Solver: velocities kept positive
// and increasing downward, thicknesses at 0 or more, and a robust loss so that a wrong pick
// does not pull the model.
#pragma once

#include <vector>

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
// model, or the start itself when no step improves it. `forward` computes the lines.
Refinement refineModel(const std::vector<FitPick>& picks, const FitModelValues& start,
                       FitForwardModel forward);

}  // namespace quentaro
