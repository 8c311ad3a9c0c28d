// The gather as the view draws it on the graphics screen: every trace of the record as a wiggle
// with its positive lobes filled (variable area), side by side in the record's order, time
// growing downwards from the record's first sample; each pick a short bar across its trace,
// noted as a point for pictures too coarse to show the bar (a star for the current trace's);
// the time axis with its labels in milliseconds and a caret under the current trace. Pixel
// coordinates of the 640 x 200 screen.
#pragma once

#include "console/console.h"
#include "gatherview/gather_view_state.h"

namespace quentaro {

// The gather's area: the text rows 3 to 21, right of the six columns of time labels.
struct GatherArea {
    int left = 48;
    int right = 639;
    int top = 16;
    int bottom = 167;
};
inline constexpr GatherArea gatherArea{};
// The text row of the caret under the current trace.
constexpr std::int16_t caretRow = 22;

// The pixel column of a trace's zero line.
int traceCentre(std::size_t trace, std::size_t traceCount);
// The pixel row of a time after the shot, for a record's window; outside it, off the area.
int timeRow(double time, double windowStart, double windowLength);

void drawGather(Console& console, const GatherViewState& state);

}  // namespace quentaro
