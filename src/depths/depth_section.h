// The depths under every geophone of a survey: the method chosen by its shots, each refractor
// of the model in turn, and the depths by stripping; what the report and the picture show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "depths/delay_depths.h"
#include "depths/depth_survey.h"
#include "depths/pick_residuals.h"
#include "depths/reciprocal_times.h"
#include "depths/refractor_delays.h"

namespace quentaro {

// A plane interface of the model, for comparison: its depth at two positions of the line.
struct PlaneInterface {
    double x0 = 0.0;
    double depth0 = 0.0;
    double x1 = 0.0;
    double depth1 = 0.0;
};

struct SectionRefractor {
    RefractorDelays delays;
    RefractorDepths depths;
    RefractorResiduals residuals;
    std::optional<PlaneInterface> plane;
};

struct DepthSection {
    std::vector<double> geophoneX;
    std::vector<double> geophoneElevation;
    std::vector<double> shotX;
    double topVelocity = 0.0;
    std::vector<SectionRefractor> refractors;  // from the top
    std::string layersSource;                  // "the model file M", "the fit of ..."
    std::vector<ReciprocalPair> reciprocals;   // every pair of shots that see each other
    std::vector<SurveyPick> picks;             // every pick, with its layer
};

// Two shots: plus-minus, one-sided where a geophone is picked from one shot; three or more:
// delay times. The refractors are the tops of layers 2 to `layerCount` under a top layer of the
// prior's velocity. A refractor its picks do not determine is named with its reason and leaves
// the others; throws DepthsRefused when none is determined.
DepthSection depthSectionOf(const DepthSurvey& survey, std::int16_t layerCount,
                            const LayerPrior& prior);

}  // namespace quentaro
