// Which layer's wave each pick is: the model's first arrival for its shot and geophone, none
// within one geophone of a crossover, and the user's overrides per shot over all of that.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "depths/depth_survey.h"

namespace quentaro {

// The layer whose wave arrives first, by a model, from shot number `shot` at position x.
using ArrivalLayer = std::function<std::int16_t(std::size_t shot, double x)>;

// Sets the layer of every pick; a pick whose first arrival changes layer within `spacing` of
// it, on either side, counts for none.
void assignLayers(DepthSurvey& survey, const ArrivalLayer& arrival, double spacing);

// The picks of the shot at `shotX` at geophones from `from` to `to` belong to `layer` (0: to
// none).
struct BranchOverride {
    double shotX = 0.0;
    double from = 0.0;
    double to = 0.0;
    std::int16_t layer = 0;
};

// Throws DepthsRefused for an override whose shot is not in the survey.
void applyBranches(DepthSurvey& survey, const std::vector<BranchOverride>& branches);

}  // namespace quentaro
