// Whole model displays compared pixel by pixel with pictures kept in tests/golden, one text
// row per pixel row ('#' lit, '.' dark), so that any changed pixel shows as a changed line.
// QUENTARO_UPDATE_GOLDEN=1 in the environment rewrites the pictures instead.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plot/model_display.h"
#include "plot_test_support.h"
#include "support/golden_file.h"
#include "support/screen_golden.h"
#include "support/scripted_console.h"

namespace quentaro {
namespace {

using testing::DisplayConsole;
using testing::LayeredModel;
using testing::stateWith;

void expectPictureMatchesGolden(const GraphicsScreen& screen, const std::string& name) {
    testing::expectMatchesGolden(name, testing::graphicsPictureText(screen), [](std::size_t row) {
        return "pixel row " + std::to_string(row);
    });
}

GraphicsScreen displayedPicture(ProgramState& state) {
    testing::ScriptedConsole scripted("x");
    Console& console = scripted.console;
    std::optional<GraphicsScreen> seen;
    showModelDisplay(console, state, [&](const Console& shown) { seen = shown.graphics(); });
    return seen.value_or(GraphicsScreen{});
}

// The two-layer worked example with a units label and picks in both columns, some of them off
// the window.
TEST(DisplayGolden, TwoLayersWithPicks) {
    ProgramState state = stateWith({{1.0f, 2.0f}, {{10.0f, 10.0f}}});
    state.parameters.unitsLabel = "metres";
    const float forward[] = {0.0f,  10.5f, 19.0f, 29.5f, 36.0f, 41.0f,
                             46.5f, 51.0f, 56.0f, 62.0f, 66.5f, 72.0f};
    for (std::size_t row = 1; row <= 12; ++row) {
        state.picks.rows[row].distance = 10.0f * static_cast<float>(row - 1);
        state.picks.rows[row].forwardTime = forward[row - 1];
        state.picks.rows[row].reverseTime = forward[12 - row] + 1.5f;
    }
    state.picks.rows[13].distance = 120.0f;  // beyond the spread
    state.picks.rows[13].forwardTime = 40.0f;
    state.picks.pickCount = 13;
    expectPictureMatchesGolden(displayedPicture(state), "two_layers_with_picks");
}

// Three dipping layers on 24 geophones: every pair of lines differs, and the deepest layer's
// reciprocal time sets a window on the 30 ms scale.
TEST(DisplayGolden, ThreeDippingLayersOnTwentyFourGeophones) {
    ProgramState state =
        stateWith({{0.25f, 0.75f, 2.0f}, {{12.0f, 4.0f}, {15.0f, 30.0f}}, 5.0f, 24.0f});
    state.parameters.unitsLabel = "feet";
    expectPictureMatchesGolden(displayedPicture(state), "three_dipping_layers");
}

}  // namespace
}  // namespace quentaro
