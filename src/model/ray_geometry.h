// The geometry of the rays of the layer model: the spread length, the dip of each interface and
// the angles of the downgoing and upgoing rays of every head wave, in every layer they cross.
#pragma once

#include "state/program_error.h"
#include "state/program_state.h"

namespace quentaro {

// (geophoneCount + (-1)) * geophoneSpacing, the distance from end A to end B. Overflow is raised
// at location.
float spreadLengthOf(const ModelParameters& parameters, ErrorLocation location);

// Fills spreadLength and, for the model's layerCount layers (set by the caller, 1 to 4), the
// interface dips and the ray angles of every head wave; all other entries keep their values.
// Equal velocities of neighbouring layers raise divisionByZero, a value beyond the float range
// raises overflow, both at ErrorLocation::rayGeometry. A layerCount outside 1 to 4 throws
// std::out_of_range.
void computeRayGeometry(const ModelParameters& parameters, LayerModel& model);

}  // namespace quentaro
