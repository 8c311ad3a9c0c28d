// The display command in a whole run of the program: from the menu to the plot and back to the
// full menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/drawing_record.h"
#include "plot/plot_mapping.h"
#include "plot_test_support.h"
#include "support/scenario.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

using testing::cellText;

constexpr const char* twoLayerKeys =
    "n"
    "v1\r2\r\r\r"
    "t10\r10\r\r\r\r\r"
    "d";

TEST(DisplayScenario, TheDisplayCommandShowsThePlotWithItsLegend) {
    testing::Scenario run(twoLayerKeys);
    EXPECT_TRUE(run.run().keysRanOut) << "the display waits for its key";
    const Console& console = run.console();
    ASSERT_TRUE(console.graphicsShown());
    const GraphicsScreen& screen = console.graphics();
    EXPECT_EQ(cellText(screen, 1, 1, 78),
              "Vel.(unit/msec): V1= 1.0 V2a= 2.0 V2b= 2.0 V3a= 0.0 V3b= 0.0 V4a= 0.0 V4b= 0.0");
    EXPECT_EQ(cellText(screen, 3, 75, 5), " 72.3");
    EXPECT_EQ(cellText(screen, 20, 9, 2), "SP");
    EXPECT_EQ(cellText(screen, 20, 74, 2), "SP");
    EXPECT_EQ(cellText(screen, 25, 23, 35), "** Hit any key to return to menu **");
}

TEST(DisplayScenario, AnyKeyReturnsToTheFullMenuWithTheVelocitiesReset) {
    for (const char* key : {"x", "\r", " "}) {
        testing::Scenario run(std::string(twoLayerKeys) + key);
        int drawn = 0;
        run.session().displayDrawn = [&](const Console&) { ++drawn; };
        run.run();
        EXPECT_EQ(drawn, 1) << "key " << int{key[0]};
        EXPECT_FALSE(run.console().graphicsShown());
        const std::string screen = run.screen();
        EXPECT_NE(screen.find("(D)isplay model"), std::string::npos) << screen;
        EXPECT_NE(screen.find("(Q)uit menu"), std::string::npos) << screen;
        EXPECT_NE(screen.find("(V)elocity layer 1  . . . . . :  1.0"), std::string::npos) << screen;
        for (const auto& perEnd : run.state().layerModel.apparentVelocity)
            for (float velocity : perEnd) EXPECT_EQ(velocity, 0.0f);
    }
}

// One tick of the labelled time axis as the steps place it: the pixel row of its stroke and, at
// every other tick, where its label starts and what it says.
struct ReferenceTick {
    int pixelRow = 0;
    bool labelled = false;
    DrawnText label;
};

// The steps for the time axis at end A, counted in a wide integer with no limit of their own.
std::vector<ReferenceTick> referenceTimeTicks(const PlotWindow& window, float yTickStep) {
    const float half = (window.worldYMax - window.worldYMin) * 0.5f;
    const auto count = static_cast<std::int64_t>(std::floor(half / yTickStep)) + 1;
    const ScreenPosition leftEnd = mapPoint(window, window.worldXMin, window.worldYMin);
    std::vector<ReferenceTick> ticks;
    for (std::int64_t k = 1; k <= count; ++k) {
        const float y = static_cast<float>(k - 1) * yTickStep + window.worldYMin;
        const float penY = y * window.verticalFactor;
        const ScreenPosition foot = mapPoint(window, window.worldXMin, penY);
        ReferenceTick tick;
        tick.pixelRow = static_cast<int>(std::lround(foot.row));
        tick.labelled = k % 2 == 1;
        tick.label = {static_cast<std::int16_t>(std::floor(foot.row / 8.0f) + 1.0f),
                      static_cast<std::int16_t>(std::floor(leftEnd.column / 8.0f) - 4.0f),
                      freeFormText(penY) + " "};
        ticks.push_back(tick);
    }
    return ticks;
}

// With V1 = 0.001 and 1A = 1 the reciprocal time is about 110,000 ms and the time axis has
// 1,760 ticks, far more than pixels: every one of them is drawn and every other one labelled.
TEST(DisplayScenario, TheTimeAxisCarriesEveryTickTheStepsGive) {
    testing::Scenario run("nV0.001\r\r\r\rT1\r\r\r\r\r\rD");
    DrawingRecord record(run.console().graphics());
    ASSERT_TRUE(run.run().keysRanOut);
    const PlotWindow& window = run.state().plotWindow;
    const std::vector<ReferenceTick> reference = referenceTimeTicks(window, 50.0f / 1.6f);
    ASSERT_EQ(reference.size(), 1760u);

    const int axisColumn = pixelAt(mapPoint(window, window.worldXMin, 0.0f).column, 0.0f).x;
    std::vector<int> strokeRows;
    std::vector<DrawnText> labels;
    for (const DrawnElement& element : record.elements()) {
        if (const auto* l = std::get_if<DrawnLine>(&element.shape)) {
            // A tick's first stroke, from its foot rightwards; the distance axis runs on.
            const bool tickStroke = l->from.x == axisColumn && l->to.x > axisColumn &&
                                    l->to.x < axisColumn + 20 && l->from.y == l->to.y;
            if (l->colour == 1 && tickStroke) strokeRows.push_back(l->from.y);
        } else if (const auto* t = std::get_if<DrawnText>(&element.shape)) {
            if (t->row < 20 && t->column == reference.front().label.column) labels.push_back(*t);
        }
    }
    std::vector<int> expectedRows;
    std::vector<DrawnText> expectedLabels;
    for (const ReferenceTick& tick : reference) {
        expectedRows.push_back(tick.pixelRow);
        if (tick.labelled) expectedLabels.push_back(tick.label);
    }
    EXPECT_EQ(strokeRows, expectedRows);
    ASSERT_EQ(labels.size(), expectedLabels.size());
    for (std::size_t at = 0; at < labels.size(); ++at)
        EXPECT_EQ(labels[at], expectedLabels[at]) << "label " << at << ": " << labels[at].text;
    EXPECT_EQ(expectedLabels.back().text, " 87900 ");
    EXPECT_EQ(cellText(run.console().graphics(), 6, 5, 7), " 87900 ");
}

}  // namespace
}  // namespace quentaro
