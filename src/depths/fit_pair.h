// The reversed pair that a fit of the layers takes from a survey of many shots: the outermost
// shots, at or beyond the ends of the geophones, and at most 24 of the geophones between them
// picked from either, one in every few spread evenly along the line; and where the model's
// plane interfaces stand along the line, for the section to show beside the depths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "depths/depth_section.h"
#include "depths/depth_survey.h"
#include "evaluation/pick_rows.h"
#include "state/program_state.h"

namespace quentaro {

struct FitPair {
    PickRows rows;              // distances from the forward shot, times in ms, 0 where none
    double origin = 0.0;        // the forward shot's position: the fit's end A
    float shotDistance = 0.0f;  // from the forward to the reverse shot
    double reverseX = 0.0;      // the reverse shot's position
    std::size_t between = 0;    // geophones picked between the shots
    std::size_t step = 1;       // one of every `step` of them taken
    double firstX = 0.0;        // the first and the last geophone taken
    double lastX = 0.0;
};

// Throws DepthsRefused when the outermost shots do not stand apart or have no picks between
// them.
FitPair fitPairOf(const DepthSurvey& survey);

// "the layers are fitted to the shots at x = A and B (...) with N of their M geophones, ...".
std::string fitPairText(const FitPair& pair);

// The model's plane interface under each refractor of the section, from the origin over the
// model's spread.
void setModelPlanes(DepthSection& section, const ModelParameters& parameters,
                    const LayerModel& model, double origin);

}  // namespace quentaro
