// The fit of a layered model to picks: for each layer count tried, the best model of the search
// that starts from the picks' straight lines, judged with the program's own single-precision
// model on the fit's own residual scale; what the picks determine of it and what they do not;
// with no count given, the count a robust information criterion prefers among the models whose
// every value the picks determine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/misfit.h"
#include "fit/fit_spread.h"
#include "fit/fit_uncertainty.h"
#include "fit/velocity_bounds.h"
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
    double quality = 0.0;      // ms: the RMS with each outlier's residual taken as the bound
    double criterion = 0.0;    // the robust Bayesian information criterion; lower is better
    FitErrors errors;          // standard errors of the velocities and thicknesses
    std::array<std::array<int, 2>, 5> firstArrivals{};  // [layer][end]: picks it arrives first at
    std::vector<std::string> notDetermined;             // "V4", "HA2", "HB2"
    std::vector<std::string> atBound;                   // of those, the velocities at a bound
    std::vector<std::string> warnings;                  // what is not determined, and why
    std::vector<PickResidual> outliers;                 // residual beyond 4 robust scales and 1 ms
    std::string rejection;  // why the count cannot be chosen by itself; empty when it can
    bool taken = false;
    std::string why;  // why it was not taken
};

struct FitOutcome {
    std::vector<FitCandidate> candidates;  // one per count tried
    std::size_t chosen = 0;
    double scatter = 0.0;  // ms: the scatter of the picks about their neighbours on each shot
    // With no count given: why no count explains the picks (they follow no travel-time curves);
    // empty when the chosen one does.
    std::string unexplained;
};

// Throws FitRefused for picks that give no model: none, off the spread, or too few for the
// layers asked or for any count. No velocity leaves the bounds.
FitOutcome fitLayers(const FitSetup& setup, const VelocityBounds& bounds = {});

// The picks needed from each shot: 2 for one layer (from either shot), else 2 per layer.
std::size_t picksNeeded(std::int16_t layers);

// A count leaving more than this fraction of the picks outliers does not explain them.
constexpr double mostOutliers = 0.25;

// A best count whose residual scale exceeds this fraction of the picks' span in time does not
// explain them: random times do that, real profiles leave a few per cent.
constexpr double largestScaleOfSpan = 0.1;

// A head-wave layer the first arrival at fewer picks than this is not determined.
constexpr int fewestHeadWavePicks = 3;

// The smallest fit quality (ms) the criterion takes: the rounding of picks in their files.
constexpr double smallestQuality = 0.01;

}  // namespace quentaro
