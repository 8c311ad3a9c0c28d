// Clipping of the segment from the previous pen point to the current one against the world
// window, with the rejection rule and the slope conventions of the plotting package.
#pragma once

#include "console/graphics_screen.h"
#include "state/program_state.h"

namespace quentaro {

// Clips the segment (prevPenX, prevPenY) to (penX, penY): sets outsideWindow, moves the pen
// point onto the window, lights the entry pixel of a segment that comes in from outside (which
// becomes the last point), and makes the unclipped pen point the previous one. Arithmetic faults
// are raised at ErrorLocation::plotMapping.
void clipToWindow(PlotWindow& window, GraphicsScreen& screen);

}  // namespace quentaro
