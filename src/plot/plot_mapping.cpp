// The mapping of the plotting package, each step one checked single-precision operation in the
// order the window, viewport and pixel scale are applied.
#include "plot/plot_mapping.h"

#include "model/checked_arithmetic.h"
#include "plot/window_clipping.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::plotMapping;

static_assert(636.0f / 130.0f == pixelsPerHorizontalUnit);

constexpr auto plus = CheckedAt<here>::plus;
constexpr auto minus = CheckedAt<here>::minus;
constexpr auto times = CheckedAt<here>::times;
constexpr auto over = CheckedAt<here>::over;

}  // namespace

ScreenPosition mapPoint(const PlotWindow& window, float x, float y) {
    const auto viewWidth = static_cast<float>(window.viewXMax - window.viewXMin);
    const auto viewHeight = static_cast<float>(window.viewYMax - window.viewYMin);
    const float columnUnits = plus(over(times(minus(x, window.worldXMin), viewWidth),
                                        minus(window.worldXMax, window.worldXMin)),
                                   static_cast<float>(window.viewXMin));
    const float rowUnits = plus(over(times(minus(y, window.worldYMin), viewHeight),
                                     minus(window.worldYMax, window.worldYMin)),
                                static_cast<float>(window.viewYMin));
    return {plus(times(columnUnits, pixelsPerHorizontalUnit), 1.0f),
            minus(199.0f, times(rowUnits, pixelsPerVerticalUnit))};
}

void mapToScreen(PlotWindow& window, GraphicsScreen& screen) {
    clipToWindow(window, screen);
    const ScreenPosition position = mapPoint(window, window.penX, window.penY);
    window.screenX = position.column;
    window.screenY = position.row;
    // Column 636, not 639: the right edge of the plot area the package was made for.
    if (window.screenX > 636.0f) window.screenX = 636.0f;
    if (window.screenX < 1.0f) window.screenX = 1.0f;
    if (window.screenY > 199.0f) window.screenY = 199.0f;
    if (window.screenY < 1.0f) window.screenY = 1.0f;
}

PixelPoint pixelAt(float column, float row) {
    return {roundToInt16(column), roundToInt16(row)};
}

}  // namespace quentaro
