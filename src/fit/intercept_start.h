// Start values for the fit by the intercept-time method of a reversed profile over dipping
// layers: from the segments of both shots' picks, layer by layer downward.
#pragma once

#include <vector>

#include "fit/branch_segments.h"
#include "fit/fit_forward_model.h"

namespace quentaro {

// `fromA` and `fromB` hold one segment per layer (offsets from each shot), shallowest first; a
// one-layer model may have one of them empty. The velocities come out increasing and the
// thicknesses at 0 or more.
FitModelValues interceptTimeStart(const std::vector<Segment>& fromA,
                                  const std::vector<Segment>& fromB, std::int16_t layerCount,
                                  double spreadLength);

}  // namespace quentaro
