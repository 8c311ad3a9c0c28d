// The display's window and viewport. The top of the viewport comes down by 1 / worldYMax plot
// units, which only shows for reciprocal times below 2.
#include "plot/display_window.h"

#include "model/checked_arithmetic.h"
#include "model/layer_count.h"
#include "model/ray_geometry.h"
#include "plot/time_scale.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::modelDisplay;

float topOfWindow(const LayerModel& model) {
    const auto& deepest = model.farEndTime[static_cast<std::size_t>(deepestLayerOf(model))];
    if (deepest[endA] <= deepest[endB]) return deepest[endB];
    return deepest[endA];
}

}  // namespace

float setDisplayWindow(PlotWindow& window, const ModelParameters& parameters,
                       const LayerModel& model) {
    window.verticalFactor = displayVerticalFactor;
    window.worldXMin = 0.0f;
    window.worldXMax = spreadLengthOf(parameters, here);
    window.worldYMin = 0.0f;
    window.worldYMax = topOfWindow(model);
    const float timeScaleStep = timeScaleStepFor(window.worldYMax);
    window.viewXMin = 15;
    window.viewXMax = 120;
    window.viewYMin = 25;
    // A reciprocal time so small that this leaves the 16-bit range saturates; the plot is then
    // squeezed off the screen, but nothing overflows.
    window.viewYMax =
        roundToInt16(checkedSubtract(90.0f, checkedDivide(1.0f, window.worldYMax, here), here));
    return timeScaleStep;
}

}  // namespace quentaro
