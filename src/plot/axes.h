// The axis routine of the plotting package: one horizontal and one vertical axis across the
// plot window, with ticks and a label at every other tick.
#pragma once

#include <cstdint>
#include <limits>

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

// The tick counter is a 16-bit integer; a count beyond its range stops at this, the largest it
// holds (see tickCountOf in axes.cpp).
constexpr std::int16_t maxTicksPerAxis = std::numeric_limits<std::int16_t>::max();

// Draws the axes that `request` asks for in the plot window on the graphics screen, labels
// with printNumber, and writes the axis positions, limited to the window, back into the
// request. Arithmetic faults are raised at ErrorLocation::axes (ErrorLocation::plotMapping for
// the mapping of a stroke).
void drawAxes(Console& console, PlotWindow& window, AxisRequest& request);

}  // namespace quentaro
