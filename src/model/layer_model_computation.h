// The layer model of one display, computed in the geometry the user chose.
#pragma once

#include "model/model_geometry.h"
#include "state/program_state.h"

namespace quentaro {

// The model of `layerCount` layers, the count of the verdict that passed the parameters: the
// classic ray geometry and travel times, or the exact head waves. Raises what those raise.
void computeLayerModel(Geometry geometry, const ModelParameters& parameters,
                       std::int16_t layerCount, LayerModel& model);

}  // namespace quentaro
