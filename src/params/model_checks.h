// The checks made on "(D)isplay model" before anything is computed.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

// The number of layers in use: the layers above the first velocity of exactly 0.
std::int16_t layerCountOf(const ModelParameters& parameters);

// Runs the checks in order. On a pass the layer model's `layerCount` is set and true returned;
// on a failure the menu's fields are written again (after the inversion message, if any).
bool checkModel(Console& console, ProgramState& state);

}  // namespace quentaro
