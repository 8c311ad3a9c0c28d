// The layer model of one display, computed in the geometry the user chose.
#pragma once

#include "model/model_geometry.h"
#include "state/program_state.h"

namespace quentaro {

// After the model checks have set layerCount: the classic ray geometry and travel times, or the
// exact head waves. Raises what those raise.
void computeLayerModel(Geometry geometry, const ModelParameters& parameters, LayerModel& model);

}  // namespace quentaro
