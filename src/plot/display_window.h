// The plot window of the model display: the spread across, the reciprocal time of the deepest
// layer drawn up, in the viewport the display has always used.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

// The vertical factor of the model display: every time is handed to the pen divided by it.
constexpr float displayVerticalFactor = 1.6f;

// The deepest layer in use whose wave exists: layerCount unless the exact geometry found that
// layer's head wave impossible (the direct wave of layer 1 always exists). A layerCount outside
// 1 to 4 throws std::out_of_range.
std::int16_t deepestLayerOf(const LayerModel& model);

// Sets verticalFactor, the world window and the viewport for the current model and returns
// the time-scale step. A reciprocal time of 0 raises divisionByZero, a value beyond the float
// range overflow, both at ErrorLocation::modelDisplay.
float setDisplayWindow(ProgramState& state);

}  // namespace quentaro
