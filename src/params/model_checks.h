// The checks made on "(D)isplay model" before anything is computed, shown on the menu.
#pragma once

#include "console/console.h"
#include "model/model_verdict.h"
#include "state/program_state.h"

namespace quentaro {

// Runs the checks in order. On a pass the layer model's `layerCount` is set and true returned;
// on a failure the menu's fields are written again (after the inversion message, if any).
bool checkModel(Console& console, ProgramState& state);

}  // namespace quentaro
