// The axis routine of the plotting package: one horizontal and one vertical axis across the
// plot window, with ticks and a label at every other tick.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

// No axis gets more ticks than this; see tickCountOf in axes.cpp.
constexpr std::int16_t maxTicksPerAxis = 1000;

// Draws the axes that `request` asks for in the plot window on the graphics screen, labels
// with printNumber, and writes the axis positions, limited to the window, back into the
// request. Arithmetic faults are raised at ErrorLocation::axes (ErrorLocation::plotMapping for
// the mapping of a stroke).
void drawAxes(Console& console, PlotWindow& window, AxisRequest& request);

}  // namespace quentaro
