// The two pen operations of the plotting package, through which every stroke in world
// coordinates is drawn: move without drawing, and draw from the pen in colour 1.
#pragma once

#include "console/graphics_screen.h"
#include "state/program_state.h"

namespace quentaro {

// Both take the point from penX and penY, multiply penY by verticalFactor (stored back), clip
// and map it, and leave the clamped pixel position in screenX and screenY, also when the
// segment was rejected (outsideWindow) and nothing was drawn. Arithmetic faults are raised at
// ErrorLocation::plotMapping.

// Clears the pixel at the pen point and makes it the last point.
void moveTo(PlotWindow& window, GraphicsScreen& screen);
// Draws from the last point of the screen to the pen point.
void drawTo(PlotWindow& window, GraphicsScreen& screen);

// The same after setting penX to x and penY to y.
void moveTo(PlotWindow& window, GraphicsScreen& screen, float x, float y);
void drawTo(PlotWindow& window, GraphicsScreen& screen, float x, float y);

}  // namespace quentaro
