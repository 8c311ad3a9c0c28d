// The time-distance lines of the layer model on the display: for every layer in use the line
// of the forward shot and the line of the reverse shot, each across the whole spread.
#pragma once

#include "console/graphics_screen.h"
#include "state/program_state.h"

namespace quentaro {

// Draws the lines of layers 1 to layerCount of the model in the display's plot window, but none
// for a wave that cannot exist; clipping cuts what lies above the reciprocal time of the deepest
// layer.
void drawModelLines(GraphicsScreen& screen, PlotWindow& window, const LayerModel& model);

}  // namespace quentaro
