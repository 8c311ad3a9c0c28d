// The delay-time (time-term) method over many shots: t = a_shot + a_geophone + d / V for every
// pick on the refractor, solved robustly for one delay per geophone, one per shot and V.
#pragma once

#include <cstdint>
#include <optional>

#include "depths/depth_survey.h"
#include "depths/refractor_delays.h"

namespace quentaro {

// A shot at a geophone takes that geophone's delay. A constant moved from every geophone's
// delay to every shot's changes no time, so the split is tied: by the shots at geophones;
// failing those, by the shots between geophones taking the delay interpolated between their
// two neighbours; failing those too, by the shot nearest each end taking the delay of that
// end's geophone. The loss is the fit's: a Huber loss, then a Cauchy loss scaled by the noise.
// Throws DepthsRefused for fewer than 3 geophones picked on the refractor, or picks that do
// not fix the delays.
// With `heldVelocity` the refractor's velocity is the user's and only the delays are solved for.
RefractorDelays delayTimeDelays(const DepthSurvey& survey, std::int16_t layer,
                                std::optional<double> heldVelocity = std::nullopt);

}  // namespace quentaro
