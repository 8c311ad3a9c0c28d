// The one way the commands compute a model: the checks of "(D)isplay model", then the layer
// model in the geometry asked for, by the display's own computation. Every evaluation of the
// times and fit commands comes here, so that their numbers and refusals are the display's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model_geometry.h"
#include "state/program_error.h"
#include "state/program_state.h"

namespace quentaro {

// A model that cannot be computed; the message says why in words.
class ModelRefused : public Refusal {
  public:
    using Refusal::Refusal;
};

// The layer model of the parameters: layer count, spread length, dips, intercept, reciprocal
// and apparent velocities, as the display computes them. A model that fails the checks or
// raises error 11 or 6 throws ModelRefused.
LayerModel evaluateModel(const ModelParameters& parameters, Geometry geometry);

// A head wave that the geometry says cannot exist, and why, in words.
struct ImpossibleWave {
    std::int16_t layer = 0;
    std::string reason;
};

// The waves of `model`, evaluated from the parameters in the geometry, that cannot exist; none
// in the classic geometry.
std::vector<ImpossibleWave> impossibleWavesOf(const ModelParameters& parameters, Geometry geometry,
                                              const LayerModel& model);

}  // namespace quentaro
