// The fit of a layered model to picks: for each layer count tried, the intercept-time start and
// its least-squares refinement, judged with the program's own single-precision model; with no
// count given, the count an information criterion prefers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/misfit.h"
#include "fit/fit_spread.h"
#include "model/model_geometry.h"

namespace quentaro {

struct FitSetup {
    PickRows picks;
    ModelParameters start;  // the spread and units; its layers are a further start
    Geometry geometry = Geometry::classic;
    std::optional<std::int16_t> layers;  // 1 to 4, or nothing to choose
};

struct FitCandidate {
    std::int16_t layerCount = 0;
    bool fitted = false;
    std::string note;  // why a count was not fitted
    ModelParameters parameters;
    LayerModel model;  // in the setup's geometry, single precision
    Misfit misfit;
    double criterion = 0.0;  // the Bayesian information criterion; lower is better
};

struct FitOutcome {
    std::vector<FitCandidate> candidates;  // one per count tried
    std::size_t chosen = 0;
};

// Throws FitRefused for picks that cannot be fitted: none, off the spread, or too few for the
// layers asked.
FitOutcome fitLayers(const FitSetup& setup);

// The picks needed from each shot: 2 for one layer (from either shot), else 2 per layer.
std::size_t picksNeeded(std::int16_t layers);

}  // namespace quentaro
