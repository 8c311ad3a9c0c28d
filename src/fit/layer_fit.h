// The fit of a layered model to picks: for each layer count tried, the best of many starts
// refined by least squares, judged with the program's own single-precision model; what the
// picks determine of it and what they do not; with no count given, the count a robust
// information criterion prefers among the models whose every layer the picks see.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/misfit.h"
#include "fit/fit_spread.h"
#include "fit/fit_uncertainty.h"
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
    double robustScale = 0.0;  // ms: 1.4826 times the median residual magnitude
    double criterion = 0.0;    // the robust Bayesian information criterion; lower is better
    FitErrors errors;          // standard errors of the velocities and thicknesses
    std::array<std::array<int, 2>, 5> firstArrivals{};  // [layer][end]: picks it arrives first at
    std::vector<std::string> notDetermined;             // "V4", "HA2", "HB2"
    std::vector<std::string> warnings;                  // what is not determined, and why
    std::vector<PickResidual> outliers;  // picks the robust loss gives less than half weight
    std::string rejection;  // why the count cannot be chosen by itself; empty when it can
    bool offered = true;    // false: not given as this many layers even when asked for
    bool taken = false;
    std::string why;  // why it was not taken
};

struct FitOutcome {
    std::vector<FitCandidate> candidates;  // one per count tried
    std::size_t chosen = 0;
    double noise = 0.0;  // ms: the scale of the picks' errors the robust loss is set to
};

// Throws FitRefused for picks that cannot be fitted: none, off the spread, too few for the
// layers asked, or a model that does not explain them.
FitOutcome fitLayers(const FitSetup& setup);

// The picks needed from each shot: 2 for one layer (from either shot), else 2 per layer.
std::size_t picksNeeded(std::int16_t layers);

// Of every layer count's candidates, the fraction of outliers beyond which a model does not
// explain the picks.
constexpr double mostOutliers = 0.25;

// A head-wave layer the first arrival at fewer picks than this is not determined.
constexpr int fewestHeadWavePicks = 3;

}  // namespace quentaro
