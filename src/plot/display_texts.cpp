// Text positions come from mapped pixel positions, which the mapping keeps on the screen; a
// position that still falls off the text grid (a negative reciprocal time can put the label
// above row 1) is put on the nearest row or column by setCursor.
#include "plot/display_texts.h"

#include <string>

#include "model/checked_arithmetic.h"
#include "model/layer_count.h"
#include "model/ray_geometry.h"
#include "plot/display_window.h"
#include "plot/pen_moves.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::modelDisplay;
constexpr float cellsPerPixel = 0.125f;

// The cell nearest to the pixel position, pixels / 8 rounded half away from zero.
std::int16_t roundedCellOf(float pixels) {
    return roundToInt16(checkedMultiply(pixels, cellsPerPixel, here));
}

void writeShotPointLabel(Console& console, PlotWindow& window, float distance) {
    moveTo(window, console.graphics(), distance, 0.0f);
    console.setCursor(20, roundedCellOf(window.screenX));
    console.printText("SP", LineEnd::yes);
}

}  // namespace

void writeShotPointLabels(Console& console, PlotWindow& window, const ModelParameters& parameters) {
    writeShotPointLabel(console, window, 0.0f);
    writeShotPointLabel(console, window, spreadLengthOf(parameters, here));
}

void writeUnitsLabel(Console& console, const ModelParameters& parameters) {
    console.setCursor(23, 40);
    console.printText(parameters.unitsLabel, LineEnd::yes);
}

void writeTimeCaption(Console& console) {
    for (std::int16_t i = 1; i <= static_cast<std::int16_t>(timeCaptionText.size()); ++i) {
        console.setCursor(static_cast<std::int16_t>(i + 2), 1);
        console.printText(timeCaptionText.substr(static_cast<std::size_t>(i - 1), 1), LineEnd::yes);
    }
}

void writeReciprocalTime(Console& console, PlotWindow& window, const LayerModel& model) {
    const float reciprocalTime =
        model.farEndTime[static_cast<std::size_t>(deepestLayerOf(model))][endA];
    moveTo(window, console.graphics(), model.spreadLength,
           checkedDivide(reciprocalTime, window.verticalFactor, here));
    const std::int16_t row = roundedCellOf(window.screenY);
    const std::int16_t column =
        roundToInt16(checkedAdd(checkedMultiply(window.screenX, cellsPerPixel, here), 1.0f, here));
    console.setCursor(row, column);
    console.printUsing("###.#", reciprocalTime);
}

void writeLegend(Console& console, const ProgramState& state, Geometry geometry) {
    std::string text(legendText);
    if (geometry == Geometry::exact) text.replace(0, exactLegendHead.size(), exactLegendHead);
    console.setCursor(1, 1);
    console.printText(text, LineEnd::yes);
    console.setCursor(1, 21);
    console.printUsing("##.#", state.parameters.layerVelocity[1]);
    std::int16_t k = 1;
    for (std::size_t layer = 2; layer <= maxLayers; ++layer) {
        for (End end : bothEnds) {
            k = static_cast<std::int16_t>(k + 1);
            console.setCursor(1, static_cast<std::int16_t>(9 * k + 12));
            console.printUsing("##.#", state.layerModel.apparentVelocity[layer][end]);
        }
    }
}

}  // namespace quentaro
