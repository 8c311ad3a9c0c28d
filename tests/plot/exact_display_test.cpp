// The model display in the exact geometry: the legend names it and nothing else on the screen
// changes; a head wave that cannot exist, or a shot's line whose wave reaches no geophone, shows
// 0.0 and is not drawn, and the plot is scaled to the deepest wave that is.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/exact_layer_model.h"
#include "plot/model_display.h"
#include "plot_test_support.h"
#include "support/scenario.h"

namespace quentaro {
namespace {

using testing::cellText;
using testing::DisplayConsole;
using testing::LayeredModel;

ProgramState exactStateWith(const LayeredModel& model) {
    ProgramState state;
    state.parameters = testing::parametersOf(model);
    setGeophoneCount(state.parameters, model.geophoneCount);
    state.layerModel = testing::layerModelOf(model);
    computeExactLayerModel(state.parameters, state.layerModel);
    return state;
}

GraphicsScreen displayed(ProgramState& state, Geometry geometry) {
    DisplayConsole c;
    std::optional<GraphicsScreen> seen;
    showModelDisplay(
        c.console, state, [&](const Console& console) { seen = console.graphics(); }, geometry);
    EXPECT_TRUE(seen.has_value());
    return seen.value_or(GraphicsScreen{});
}

// The first 16 cells of row 1, which hold the legend's head.
bool inLegendHead(int x, int y) {
    return y < 8 && x < 16 * 8;
}

// Where two screens differ, as "pixel (x, y)" or "cell (row, column)"; empty when they agree.
// With `besideLegendHead` the cells of the legend's head are not compared.
std::string differences(const GraphicsScreen& one, const GraphicsScreen& other,
                        bool besideLegendHead = false) {
    for (int y = 0; y < graphicsHeight; ++y)
        for (int x = 0; x < graphicsWidth; ++x)
            if (one.pixel(x, y) != other.pixel(x, y) && !(besideLegendHead && inLegendHead(x, y)))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    for (std::int16_t row = 1; row <= 25; ++row)
        for (std::int16_t column = 1; column <= 80; ++column)
            if (one.cellCharacter(row, column) != other.cellCharacter(row, column) &&
                !(besideLegendHead && inLegendHead((column - 1) * 8, (row - 1) * 8)))
                return "cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
    return "";
}

TEST(ExactDisplay, OnlyTheLegendsHeadTellsTheGeometries) {
    const LayeredModel level{{1.0f, 2.0f}, {{10.0f, 10.0f}}};
    ProgramState classic = testing::stateWith(level);
    ProgramState exact = exactStateWith(level);
    const GraphicsScreen classicScreen = displayed(classic, Geometry::classic);
    const GraphicsScreen exactScreen = displayed(exact, Geometry::exact);
    EXPECT_EQ(cellText(exactScreen, 1, 1, 80),
              "Vel.(exact ray): V1= 1.0 V2a= 2.0 V2b= 2.0 V3a= 0.0 V3b= 0.0 V4a= 0.0 V4b= 0.0  ");
    EXPECT_EQ(cellText(classicScreen, 1, 1, 16), "Vel.(unit/msec):");
    EXPECT_NE(differences(classicScreen, exactScreen), "");
    EXPECT_EQ(differences(classicScreen, exactScreen, true), "");
}

TEST(ExactDisplay, AWaveThatCannotExistIsNotDrawn) {
    // Layers 1 and 2 of one velocity: no head wave along the top of layer 2.
    const LayeredModel equal{{1.0f, 1.0f, 2.0f}, {{10.0f, 10.0f}, {10.0f, 10.0f}}};
    ProgramState impossible = exactStateWith(equal);
    ASSERT_TRUE(impossible.layerModel.waveImpossible[2]);
    const GraphicsScreen shown = displayed(impossible, Geometry::exact);
    // Whatever numbers such a wave held, nothing of it reaches the screen ...
    ProgramState withNumbers = exactStateWith(equal);
    withNumbers.layerModel.interceptTime[2] = {20.0f, 30.0f};
    withNumbers.layerModel.farEndTime[2] = {70.0f, 70.0f};
    EXPECT_EQ(differences(displayed(withNumbers, Geometry::exact), shown), "");
    // ... which those numbers would change if it were drawn.
    withNumbers.layerModel.waveImpossible[2] = false;
    EXPECT_NE(differences(displayed(withNumbers, Geometry::exact), shown), "");
}

TEST(ExactDisplay, AShotWhoseWaveReachesNoGeophoneHasNoLineAndShowsZero) {
    // Beyond end B interface 2 rises above interface 1: the rays of the wave along layer 3 from
    // shot B would pass there, those from shot A reach the geophones from 14.5 to 18.7.
    LayeredModel crossing{{1.0f, 1.5f, 4.0f}, {{5.0f, 5.0f}, {30.0f, 1.0f}}};
    crossing.geophoneSpacing = 20.0f / 11.0f;
    ProgramState state = exactStateWith(crossing);
    const LayerModel& model = state.layerModel;
    ASSERT_FALSE(model.waveImpossible[3]);
    ASSERT_TRUE(model.lineUnreached[3][endB]);
    EXPECT_FALSE(model.lineUnreached[3][endA]);
    EXPECT_EQ(model.apparentVelocity[3][endB], 0.0f);
    EXPECT_NE(model.apparentVelocity[3][endA], 0.0f);
    const GraphicsScreen shown = displayed(state, Geometry::exact);
    const std::string legend = cellText(shown, 1, 1, 78);
    EXPECT_NE(legend.find(" V3b= 0.0"), std::string::npos) << legend;
    // With numbers for the missing line nothing changes on the screen, until it is let in.
    ProgramState withNumbers = exactStateWith(crossing);
    withNumbers.layerModel.interceptTime[3][endB] = 12.0f;
    withNumbers.layerModel.farEndTime[3][endB] = withNumbers.layerModel.farEndTime[3][endA];
    const GraphicsScreen numbersShown = displayed(withNumbers, Geometry::exact);
    EXPECT_EQ(differences(numbersShown, shown), "");
    withNumbers.layerModel.lineUnreached[3][endB] = false;
    EXPECT_NE(differences(displayed(withNumbers, Geometry::exact), shown), "");
}

TEST(ExactDisplay, ThePlotIsScaledToTheDeepestWaveThatExists) {
    struct Case {
        LayeredModel model;
        const char* reciprocalLabel;
        float worldYMax;
    };
    const Case cases[] = {
        // No head wave along layer 3: layer 2's reciprocal time, 17.32 + 55, is the top.
        {{{1.0f, 2.0f, 2.0f}, {{10.0f, 10.0f}, {10.0f, 10.0f}}}, " 72.3", 72.32f},
        // No head wave at all: the direct wave's 110.
        {{{1.0f, 1.0f}, {{10.0f, 10.0f}}}, "110.0", 110.0f},
    };
    for (const Case& each : cases) {
        ProgramState state = exactStateWith(each.model);
        const GraphicsScreen screen = displayed(state, Geometry::exact);
        const std::string what = testing::describe(each.model);
        EXPECT_NEAR(state.plotWindow.worldYMax, each.worldYMax, 0.005f) << what;
        EXPECT_EQ(cellText(screen, 3, 75, 5), each.reciprocalLabel) << what;
    }
}

TEST(ExactDisplay, TheDisplayCommandInTheExactGeometry) {
    // The model that stops the classic geometry with error 11: equal velocities in layers 1, 2.
    testing::Scenario run(
        "n"
        "v1\r1\r2\r\r"
        "t10\r10\r10\r10\r\r\r"
        "d");
    run.session().geometry = Geometry::exact;
    EXPECT_TRUE(run.run().keysRanOut) << "the display waits for its key";
    ASSERT_TRUE(run.console().graphicsShown());
    const GraphicsScreen& screen = run.console().graphics();
    EXPECT_EQ(cellText(screen, 1, 1, 78),
              "Vel.(exact ray): V1= 1.0 V2a= 0.0 V2b= 0.0 V3a= 2.0 V3b= 2.0 V4a= 0.0 V4b= 0.0");
    EXPECT_EQ(cellText(screen, 3, 75, 5), " 89.6");
    EXPECT_TRUE(run.state().layerModel.waveImpossible[2]);
}

}  // namespace
}  // namespace quentaro
