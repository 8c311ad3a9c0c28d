// The plus-minus method of a reversed pair: at every geophone picked on the refractor from both
// shots, the plus time gives the delay under it and the minus times give the velocity; at a
// geophone picked on it from one shot only, that pick gives the delay one-sided.
#pragma once

#include <cstdint>

#include "depths/depth_survey.h"
#include "depths/refractor_delays.h"

namespace quentaro {

// The survey holds two shots. The reciprocal time is the refractor's own pick of each shot at
// the other where it exists, else its branch's line carried there; the two are averaged. A pick
// of one shot alone gives t - d / V less the shot's delay from `prior`; with fewer than 3
// geophones picked from both shots, V is the prior's too ("one-sided delay times"). Throws
// DepthsRefused for a refractor picked from neither shot, or a minus time that does not rise
// along the line.
RefractorDelays plusMinusDelays(const DepthSurvey& survey, std::int16_t layer,
                                const LayerPrior& prior);

}  // namespace quentaro
