// Each line runs from its shot point at the intercept time to the far end of the spread at the
// reciprocal time; times go to the pen divided by the vertical factor.
#include "plot/model_lines.h"

#include "model/checked_arithmetic.h"
#include "model/layer_count.h"
#include "plot/pen_moves.h"

namespace quentaro {
namespace {

float penTime(const PlotWindow& window, float time) {
    return checkedDivide(time, window.verticalFactor, ErrorLocation::modelDisplay);
}

}  // namespace

void drawModelLines(GraphicsScreen& screen, PlotWindow& window, const LayerModel& model) {
    const float spread = model.spreadLength;
    const std::int16_t layers = checkedLayerCount(model);
    for (std::int16_t layer = 1; layer <= layers; ++layer) {
        const auto i = static_cast<std::size_t>(layer);
        if (model.waveImpossible[i]) continue;
        const auto& intercept = model.interceptTime[i];
        const auto& farEnd = model.farEndTime[i];
        // A shot whose wave reaches no geophone has no line.
        if (!model.lineUnreached[i][endA]) {
            moveTo(window, screen, 0.0f, penTime(window, intercept[endA]));
            drawTo(window, screen, spread, penTime(window, farEnd[endA]));
        }
        if (!model.lineUnreached[i][endB]) {
            moveTo(window, screen, spread, penTime(window, intercept[endB]));
            drawTo(window, screen, 0.0f, penTime(window, farEnd[endB]));
        }
    }
}

}  // namespace quentaro
