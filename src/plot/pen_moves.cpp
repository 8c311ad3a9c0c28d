// moveTo and drawTo: the vertical factor, then clipping and mapping, then one pixel operation.
#include "plot/pen_moves.h"

#include "model/checked_arithmetic.h"
#include "plot/plot_mapping.h"

namespace quentaro {
namespace {

// Returns the pixel to draw to, or false when the segment lay wholly outside the window.
bool mapPen(PlotWindow& window, GraphicsScreen& screen, PixelPoint& pixel) {
    window.penY = checkedMultiply(window.penY, window.verticalFactor, ErrorLocation::plotMapping);
    mapToScreen(window, screen);
    if (window.outsideWindow) return false;
    pixel = pixelAt(window.screenX, window.screenY);
    return true;
}

}  // namespace

void moveTo(PlotWindow& window, GraphicsScreen& screen) {
    PixelPoint pixel;
    if (mapPen(window, screen, pixel)) screen.drawLine(pixel, pixel, 0);
}

void drawTo(PlotWindow& window, GraphicsScreen& screen) {
    PixelPoint pixel;
    if (mapPen(window, screen, pixel)) screen.drawLineFromLastPoint(pixel, 1);
}

void moveTo(PlotWindow& window, GraphicsScreen& screen, float x, float y) {
    window.penX = x;
    window.penY = y;
    moveTo(window, screen);
}

void drawTo(PlotWindow& window, GraphicsScreen& screen, float x, float y) {
    window.penX = x;
    window.penY = y;
    drawTo(window, screen);
}

}  // namespace quentaro
