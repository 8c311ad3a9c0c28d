// The menu's side of the checks made on "(D)isplay model": the verdict shown, and the layer
// count of a model that passes.
#pragma once

#include "console/console.h"
#include "model/model_verdict.h"
#include "state/program_state.h"

namespace quentaro {

// Takes the verdict on the parameters. On a pass returns its layer count (1 to 4); on a failure
// writes the menu's fields again (after the inversion message, if any) and returns 0.
std::int16_t checkModel(Console& console, const ModelParameters& parameters);

}  // namespace quentaro
