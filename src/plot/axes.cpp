// Axes drawn stroke by stroke through moveTo and drawTo, so clipping decides which half of a
// tick on the window's edge is seen; the labels take their places and values from where the
// clipped strokes ended.
#include "plot/axes.h"

#include <cmath>

#include "model/checked_arithmetic.h"
#include "plot/pen_moves.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::axes;
constexpr float tickReach = 0.02f;  // of the window's width or height, each side of the axis

constexpr auto plus = CheckedAt<here>::plus;
constexpr auto minus = CheckedAt<here>::minus;
constexpr auto times = CheckedAt<here>::times;
constexpr auto over = CheckedAt<here>::over;

void limitAxisPositions(const PlotWindow& window, AxisRequest& request) {
    if (window.worldXMin > request.axisAtX) request.axisAtX = window.worldXMin;
    if (window.worldYMin > request.axisAtY) request.axisAtY = window.worldYMin;
    if (window.worldXMax < request.axisAtX) request.axisAtX = window.worldXMax;
    if (window.worldYMax < request.axisAtY) request.axisAtY = window.worldYMax;
}

// The number of ticks a loop "for k = 1 to ticks" runs, 0 or more, in the 16-bit counter the
// loop counts with. A tiny step against a huge window gives a count beyond that counter's range;
// it then saturates at maxTicksPerAxis, so the ticks run to k = 32767 exactly as the steps place
// them and end there, without an overflow. Below that every tick is drawn and labelled, however
// densely the ticks crowd: each may still change a pixel or a label's text.
std::int16_t tickCountOf(float ticks) {
    if (!(ticks > 0.0f)) return 0;
    if (ticks >= static_cast<float>(maxTicksPerAxis)) return maxTicksPerAxis;
    return static_cast<std::int16_t>(ticks);
}

std::int16_t horizontalTickCount(const PlotWindow& window, const AxisRequest& request) {
    if (request.xTickStep == 0.0f) return 0;
    const float nx = std::floor(over(minus(window.worldXMax, window.worldXMin), request.xTickStep));
    // Ticks run from k = 1 to nx + 1, and not at all when nx is 0.
    return nx == 0.0f ? 0 : tickCountOf(plus(nx, 1.0f));
}

std::int16_t verticalTickCount(const PlotWindow& window, const AxisRequest& request) {
    if (request.yTickStep == 0.0f) return 0;
    const float half = times(minus(window.worldYMax, window.worldYMin), 0.5f);
    return tickCountOf(plus(std::floor(over(half, request.yTickStep)), 1.0f));
}

// floor(0.5 k + 0.5): 1, 1, 2, 2, 3, ... so that a label stands at every other tick.
std::int16_t labelNumberOf(std::int16_t k) {
    return static_cast<std::int16_t>(std::floor(0.5f * static_cast<float>(k) + 0.5f));
}

// k + 1, or 0 past the last tick the counter can hold, so a loop up to maxTicksPerAxis ends.
std::int16_t nextTick(std::int16_t k) {
    return k == maxTicksPerAxis ? std::int16_t{0} : static_cast<std::int16_t>(k + 1);
}

// A text position from a pixel position, which mapToScreen keeps within the screen: the cell,
// counted from 0, that the pixel falls in; the cursor is put on the nearest cell of the screen.
std::int16_t flooredCellOf(float pixels) {
    return roundToInt16(std::floor(over(pixels, 8.0f)));
}

void drawHorizontalTicks(Console& console, PlotWindow& w, const AxisRequest& request,
                         std::int16_t ticks) {
    GraphicsScreen& screen = console.graphics();
    const float reach = times(tickReach, minus(w.worldYMax, w.worldYMin));
    std::int16_t lastLabel = 0;
    for (std::int16_t k = 1; k != 0 && k <= ticks; k = nextTick(k)) {
        const float x = plus(times(static_cast<float>(k - 1), request.xTickStep), w.worldXMin);
        moveTo(w, screen, x, request.axisAtY);
        drawTo(w, screen, w.penX, plus(request.axisAtY, reach));
        drawTo(w, screen, w.penX, minus(request.axisAtY, reach));
        const std::int16_t label = labelNumberOf(k);
        if (request.axisMode == AxisMode::labelled && label != lastLabel) {
            lastLabel = label;
            console.setCursor(21, static_cast<std::int16_t>(flooredCellOf(w.screenX) - 1));
            console.printNumber(roundHalfAway(w.penX), LineEnd::yes);
        }
        moveTo(w, screen, w.penX, request.axisAtY);
    }
}

void drawVerticalTicks(Console& console, PlotWindow& w, const AxisRequest& request,
                       std::int16_t ticks) {
    GraphicsScreen& screen = console.graphics();
    const float reach = times(tickReach, minus(w.worldXMax, w.worldXMin));
    std::int16_t lastLabel = 0;
    for (std::int16_t k = 1; k != 0 && k <= ticks; k = nextTick(k)) {
        const float y = plus(times(static_cast<float>(k - 1), request.yTickStep), w.worldYMin);
        moveTo(w, screen, request.axisAtX, y);
        const auto labelRow = static_cast<std::int16_t>(flooredCellOf(w.screenY) + 1);
        drawTo(w, screen, plus(request.axisAtX, reach), y);
        drawTo(w, screen, minus(request.axisAtX, reach), y);
        const std::int16_t label = labelNumberOf(k);
        if (request.axisMode == AxisMode::labelled && label != lastLabel) {
            lastLabel = label;
            console.setCursor(labelRow, static_cast<std::int16_t>(flooredCellOf(w.screenX) - 4));
            console.printNumber(w.penY, LineEnd::yes);
        }
        moveTo(w, screen, request.axisAtX, y);
    }
}

}  // namespace

void drawAxes(Console& console, PlotWindow& w, AxisRequest& request) {
    GraphicsScreen& screen = console.graphics();
    limitAxisPositions(w, request);
    const std::int16_t horizontalTicks = horizontalTickCount(w, request);
    const std::int16_t verticalTicks = verticalTickCount(w, request);

    moveTo(w, screen, w.worldXMin, request.axisAtY);
    drawTo(w, screen, w.worldXMax, request.axisAtY);
    moveTo(w, screen, w.worldXMin, request.axisAtY);
    drawHorizontalTicks(console, w, request, horizontalTicks);

    moveTo(w, screen, request.axisAtX, over(w.worldYMax, w.verticalFactor));
    drawTo(w, screen, request.axisAtX, over(w.worldYMin, w.verticalFactor));
    drawVerticalTicks(console, w, request, verticalTicks);
}

}  // namespace quentaro
