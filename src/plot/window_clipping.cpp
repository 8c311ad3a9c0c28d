// Clipping as the package has always done it: only segments wholly beyond one edge are
// rejected, the end is clipped before the start with one slope for both, a vertical segment
// takes the slope 99999, and a segment passing outside a corner may come out off the window.
#include "plot/window_clipping.h"

#include "model/checked_arithmetic.h"
#include "plot/plot_mapping.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::plotMapping;
constexpr float verticalSlope = 99999.0f;

bool whollyOutside(const PlotWindow& w) {
    return (w.prevPenX < w.worldXMin && w.penX < w.worldXMin) ||
           (w.prevPenX > w.worldXMax && w.penX > w.worldXMax) ||
           (w.prevPenY < w.worldYMin && w.penY < w.worldYMin) ||
           (w.prevPenY > w.worldYMax && w.penY > w.worldYMax);
}

float slopeOf(const PlotWindow& w) {
    if (w.penX == w.prevPenX) return verticalSlope;
    return checkedDivide(checkedSubtract(w.penY, w.prevPenY, here),
                         checkedSubtract(w.penX, w.prevPenX, here), here);
}

// The y of the segment's line at x, measured from the start point.
float yAt(float x, float slope, float startX, float startY) {
    return checkedAdd(checkedMultiply(checkedSubtract(x, startX, here), slope, here), startY, here);
}

// The x of the segment's line at y, measured from the start point.
float xAt(float y, float slope, float startX, float startY) {
    return checkedAdd(checkedDivide(checkedSubtract(y, startY, here), slope, here), startX, here);
}

void clipEnd(PlotWindow& w, float slope) {
    if (w.penX < w.worldXMin) {
        w.penX = w.worldXMin;
        w.penY = yAt(w.worldXMin, slope, w.prevPenX, w.prevPenY);
    }
    if (w.penX > w.worldXMax) {
        w.penX = w.worldXMax;
        w.penY = yAt(w.worldXMax, slope, w.prevPenX, w.prevPenY);
    }
    if (w.penY < w.worldYMin) {
        w.penY = w.worldYMin;
        w.penX = xAt(w.worldYMin, slope, w.prevPenX, w.prevPenY);
    }
    if (w.penY > w.worldYMax) {
        w.penY = w.worldYMax;
        w.penX = xAt(w.worldYMax, slope, w.prevPenX, w.prevPenY);
    }
}

// Returns whether the start was moved.
bool clipStart(PlotWindow& w, float slope) {
    bool startClipped = false;
    if (w.prevPenX < w.worldXMin) {
        startClipped = true;
        w.prevPenY = yAt(w.worldXMin, slope, w.prevPenX, w.prevPenY);
        w.prevPenX = w.worldXMin;
    }
    if (w.prevPenX > w.worldXMax) {
        startClipped = true;
        w.prevPenY = yAt(w.worldXMax, slope, w.prevPenX, w.prevPenY);
        w.prevPenX = w.worldXMax;
    }
    if (w.prevPenY < w.worldYMin) {
        startClipped = true;
        w.prevPenX = xAt(w.worldYMin, slope, w.prevPenX, w.prevPenY);
        w.prevPenY = w.worldYMin;
    }
    if (w.prevPenY > w.worldYMax) {
        startClipped = true;
        w.prevPenX = xAt(w.worldYMax, slope, w.prevPenX, w.prevPenY);
        w.prevPenY = w.worldYMax;
    }
    return startClipped;
}

// The entry point is lit and becomes the last point, so the drawTo that follows starts there.
// It is not clamped: a start clipped past a corner may lie off the screen.
void lightEntryPixel(PlotWindow& w, GraphicsScreen& screen) {
    const ScreenPosition entry = mapPoint(w, w.prevPenX, w.prevPenY);
    w.screenX = entry.column;
    w.screenY = entry.row;
    const PixelPoint pixel = pixelAt(w.screenX, w.screenY);
    screen.drawLine(pixel, pixel, 1);
}

}  // namespace

void clipToWindow(PlotWindow& window, GraphicsScreen& screen) {
    window.outsideWindow = whollyOutside(window);
    const float endX = window.penX;
    const float endY = window.penY;
    if (!window.outsideWindow) {
        const float slope = slopeOf(window);
        clipEnd(window, slope);
        if (clipStart(window, slope)) lightEntryPixel(window, screen);
    }
    window.prevPenX = endX;
    window.prevPenY = endY;
}

}  // namespace quentaro
