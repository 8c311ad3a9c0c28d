// The plus-minus method of a reversed pair: at every geophone picked on the refractor from both
// shots, the plus time gives the delay under it and the minus times give the velocity.
#pragma once

#include <cstdint>

#include "depths/depth_survey.h"
#include "depths/refractor_delays.h"

namespace quentaro {

// The survey holds two shots. The reciprocal time is the refractor's own pick of each shot at
// the other where it exists, else its branch's line carried there; the two are averaged.
// Throws DepthsRefused for fewer than 3 geophones picked on it from both shots, or a minus
// time that does not rise along the line.
RefractorDelays plusMinusDelays(const DepthSurvey& survey, std::int16_t layer);

}  // namespace quentaro
