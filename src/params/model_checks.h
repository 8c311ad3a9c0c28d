// The menu's side of the checks made on "(D)isplay model": the verdict shown, and the model's
// layer count set when it passes.
#pragma once

#include "console/console.h"
#include "model/model_verdict.h"
#include "state/program_state.h"

namespace quentaro {

// Takes the verdict on the parameters. On a pass the layer model's `layerCount` is set and true
// returned; on a failure the menu's fields are written again (after the inversion message, if
// any).
bool checkModel(Console& console, ProgramState& state);

}  // namespace quentaro
