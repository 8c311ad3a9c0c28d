// The plot window of the model display: the spread across, the reciprocal time of the deepest
// layer drawn up, in the viewport the display has always used.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

// The vertical factor of the model display: every time is handed to the pen divided by it.
constexpr float displayVerticalFactor = 1.6f;

// Sets verticalFactor, the world window and the viewport for the current model and returns
// the time-scale step. A reciprocal time of 0 raises divisionByZero, a value beyond the float
// range overflow, both at ErrorLocation::modelDisplay.
float setDisplayWindow(PlotWindow& window, const ModelParameters& parameters,
                       const LayerModel& model);

}  // namespace quentaro
