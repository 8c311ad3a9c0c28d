// The exact geometry for the program: its head waves from the model parameters, and the layer
// model of the display filled from them in the program's floats.
#pragma once

#include <cstdint>
#include <vector>

#include "model/exact_head_waves.h"
#include "state/program_state.h"

namespace quentaro {

// The head waves of layers 2 to layerCount (1 to 4) of the parameters, over the spread length
// of the parameters' geophones. A value beyond the float range in the spread length raises
// overflow at ErrorLocation::rayGeometry.
std::vector<ExactHeadWave> exactHeadWavesOf(const ModelParameters& parameters,
                                            std::int16_t layerCount);

// Fills spreadLength, interfaceDip (of the planes through the summed thicknesses), and for
// layers 1 to the model's layerCount farEndTime, interceptTime, apparentVelocity and
// waveImpossible, and the reach of each shot's wave (reachLimited, reachFrom, reachTo,
// lineUnreached); the direct wave is the classic one. A line that is not drawn, of a wave that
// cannot exist or that reaches no geophone from its shot, gets 0 for its numbers. A wave reaching
// the surface vertically raises divisionByZero, a value beyond the float range overflow, both at
// ErrorLocation::travelTimes. A layerCount outside 1 to 4 throws std::out_of_range.
void computeExactLayerModel(const ModelParameters& parameters, LayerModel& model);

}  // namespace quentaro
