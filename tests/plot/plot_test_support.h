// Shared pieces of the plotting tests: the window of the worked examples, pixel counting, a
// console with no keys to speak of, and model states computed the way the display command
// computes them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/graphics_screen.h"
#include "model/model_test_support.h"
#include "model/ray_geometry.h"
#include "model/travel_times.h"
#include "state/program_error.h"
#include "state/program_state.h"
#include "support/scripted_console.h"

namespace quentaro::testing {

// World 0 to 110 by 0 to 50, viewport 15 to 120 by 25 to 90.
inline PlotWindow exampleWindow(float verticalFactor = 1.0f) {
    PlotWindow window;
    window.worldXMax = 110.0f;
    window.worldYMax = 50.0f;
    window.viewXMin = 15;
    window.viewXMax = 120;
    window.viewYMin = 25;
    window.viewYMax = 90;
    window.verticalFactor = verticalFactor;
    return window;
}

inline int litPixels(const GraphicsScreen& screen) {
    int count = 0;
    for (int y = 0; y < graphicsHeight; ++y)
        for (int x = 0; x < graphicsWidth; ++x) count += screen.pixel(x, y);
    return count;
}

// The characters last written into `length` cells of a graphics text row, '\0' shown as ' '.
inline std::string cellText(const GraphicsScreen& screen, std::int16_t row, std::int16_t column,
                            std::size_t length) {
    std::string text;
    for (std::size_t at = 0; at < length; ++at) {
        const char character =
            screen.cellCharacter(row, static_cast<std::int16_t>(column + static_cast<int>(at)));
        text.push_back(character == '\0' ? ' ' : character);
    }
    return text;
}

// A model as the display command leaves it: parameters set, layerCount found, geometry and
// travel times computed.
using LayeredModel = testing::EarthModel;

inline ProgramState stateWith(const LayeredModel& model) {
    ProgramState state;
    state.parameters = testing::parametersOf(model);
    setGeophoneCount(state.parameters, model.geophoneCount);
    state.layerModel = testing::layerModelOf(model);
    computeRayGeometry(state.parameters, state.layerModel);
    computeTravelTimes(state.parameters, state.layerModel);
    return state;
}

inline ProgramState twoLayerState() {
    return stateWith({{1.0f, 2.0f}, {{10.0f, 10.0f}}});
}

// A console whose one key ends the display.
struct DisplayConsole : testing::ScriptedConsole {
    DisplayConsole() : ScriptedConsole("x") {}
};

}  // namespace quentaro::testing
