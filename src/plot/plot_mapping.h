// World coordinates to pixel positions for the plotting package: the unclamped mapping of a
// point through the window and viewport, the pen point's clamped screen position, and the one
// safe way from a float pixel position to an integer pixel.
#pragma once

#include "console/graphics_screen.h"
#include "state/program_state.h"

namespace quentaro {

// Pixel columns per horizontal plot unit: 636 / 130 in single precision.
constexpr float pixelsPerHorizontalUnit = 4.8923078f;
constexpr float pixelsPerVerticalUnit = 1.98f;

struct ScreenPosition {
    float column = 0.0f;
    float row = 0.0f;
};

// The pixel column and row (row 0 at the top) of the world point (x, y), not clamped. A window
// of zero width or height raises divisionByZero, a result beyond the float range overflow, both
// at ErrorLocation::plotMapping.
ScreenPosition mapPoint(const PlotWindow& window, float x, float y);

// Clips the segment to the pen point, then leaves the pen point's position in screenX and
// screenY, clamped to columns 1 to 636 and rows 1 to 199.
void mapToScreen(PlotWindow& window, GraphicsScreen& screen);

// The nearest pixel, halves away from zero. A position far off the screen saturates in the
// 16-bit range instead of overflowing; drawLine moves it onto the screen.
PixelPoint pixelAt(float column, float row);

}  // namespace quentaro
