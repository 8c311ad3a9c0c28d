// The model display from the switch to the graphics screen to the return to the text screen,
// in the order the user sees it built: message line, axes, picks, labels, model lines,
// reciprocal time, legend.
#include "plot/model_display.h"

#include "model/checked_arithmetic.h"
#include "plot/axes.h"
#include "plot/display_texts.h"
#include "plot/display_window.h"
#include "plot/model_lines.h"
#include "plot/pen_moves.h"
#include "plot/pick_marks.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::modelDisplay;

// The labelled distance axis at time 0 and time axis at end A, then the time axis at end B
// with ticks only.
void drawDisplayAxes(Console& console, ProgramState& state, float timeScaleStep) {
    PlotWindow& window = state.plotWindow;
    AxisRequest& request = state.axisRequest;
    request.xTickStep = state.parameters.geophoneSpacing;
    request.yTickStep =
        checkedDivide(checkedMultiply(timeScaleStep, 10.0f, here), window.verticalFactor, here);
    request.axisAtX = window.worldXMin;
    request.axisAtY = 0.0f;
    request.axisMode = AxisMode::labelled;
    drawAxes(console, window, request);
    request.xTickStep = 0.0f;
    request.axisAtX = window.worldXMax;
    request.axisAtY = 0.0f;
    request.axisMode = AxisMode::ticksOnly;
    drawAxes(console, window, request);
}

}  // namespace

void showModelDisplay(Console& console, ProgramState& state, const DisplayDrawn& drawn,
                      Geometry geometry) {
    PlotWindow& window = state.plotWindow;
    console.graphicsMode();
    const float timeScaleStep = setDisplayWindow(window, state.parameters, state.layerModel);
    console.setCursor(25, 23);
    console.printText(hitAnyKeyText, LineEnd::yes);
    moveTo(window, console.graphics(), window.worldXMin,
           checkedDivide(window.worldYMin, window.verticalFactor, here));
    drawDisplayAxes(console, state, timeScaleStep);
    drawPicks(console.graphics(), window, state.picks);
    writeShotPointLabels(console, window, state.parameters);
    writeUnitsLabel(console, state.parameters);
    writeTimeCaption(console);
    drawModelLines(console.graphics(), window, state.layerModel);
    writeReciprocalTime(console, window, state.layerModel);
    writeLegend(console, state, geometry);
    if (drawn) drawn(console);
    console.setCursor(1, 1);
    console.readKey();
    console.clearScreen();
    console.textMode();
    console.clearScreen();
}

}  // namespace quentaro
