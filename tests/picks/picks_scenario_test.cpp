// Picks through the whole program: typed at the start, reviewed, and plotted over the model as
// circles and crosses at the pixels the plot mapping gives them.
#include <gtest/gtest.h>

#include <vector>

#include "support/scenario.h"
#include "support/screen_golden.h"
#include "text/number_text.h"

namespace quentaro::testing {
namespace {

TEST(PicksScenario, ReviewAfterAnEntryOfThreeRows) {
    Scenario s(
        "yn"
        "0\r12.5\r110\r"
        "10\r.5\r100.25\r"
        "-5\r1234567.8\r1e8\r"
        "F\r");
    s.run();
    EXPECT_EQ(s.state().picks.pickCount, 3);
    EXPECT_EQ(s.state().picks.rows[3].reverseTime, 1e8f);
    expectScreenMatchesGolden(s.console(), "pick_review_after_three_rows");
    EXPECT_EQ(s.console().cursorRow(), 17);
    EXPECT_EQ(s.console().cursorColumn(), 45);
}

TEST(PicksScenario, TheReviewLeadsToTheFullMenu) {
    Scenario s(
        "yn"
        "1\r2\r3\rF\r"
        "n1\r4\r5\r6\r"
        "yn");
    s.run();
    EXPECT_EQ(s.textAt(22, 16, 15), "(D)isplay model");
    EXPECT_EQ(s.state().picks.pickCount, 1);
    EXPECT_EQ(s.state().picks.rows[1].distance, 4.0f);
}

// Two layers of velocity 1 and 2, layer 1 10 thick at both ends, 12 geophones 10 apart.
const std::string modelKeys =
    "v1\r2\r\r\r"
    "t10\r10\r\r\r\r\r"
    "d";

struct ScreenPoint {
    float x;
    float y;
};

// Where the display puts a pick: the window and viewport it sets, mapped and clamped as the
// plot window does it, every step in single precision and in the plot's order.
ScreenPoint pickPosition(const ProgramState& state, float distance, float time) {
    const ModelParameters& parameters = state.parameters;
    const LayerModel& model = state.layerModel;
    const auto deepest = static_cast<std::size_t>(model.layerCount);
    const float timeA = model.farEndTime[deepest][endA];
    const float timeB = model.farEndTime[deepest][endB];
    const float worldXMax = (parameters.geophoneCount + (-1.0f)) * parameters.geophoneSpacing;
    const float worldYMax = timeA <= timeB ? timeB : timeA;
    const std::int16_t viewYMax = roundToInt16(90.0f - 1.0f / worldYMax);
    const float verticalFactor = 1.6f;
    const float penY = time / verticalFactor * verticalFactor;
    float x = (distance - 0.0f) * static_cast<float>(120 - 15) / (worldXMax - 0.0f);
    x = (x + 15.0f) * 4.8923078f + 1.0f;
    float y = (penY - 0.0f) * static_cast<float>(viewYMax - 25) / (worldYMax - 0.0f);
    y = 199.0f - (y + 25.0f) * 1.98f;
    return {std::clamp(x, 1.0f, 636.0f), std::clamp(y, 1.0f, 199.0f)};
}

int pixelOf(float value) {
    return roundToInt16(value);
}

void drawCircleMark(GraphicsScreen& screen, ScreenPoint at) {
    const PixelPoint centre{pixelOf(at.x), pixelOf(at.y)};
    screen.setPixel(centre.x, centre.y, 0);  // the move to the pick clears its pixel
    screen.drawCircle(centre, 5);
}

void drawCrossMark(GraphicsScreen& screen, ScreenPoint at) {
    screen.setPixel(pixelOf(at.x), pixelOf(at.y), 0);
    screen.drawLine({pixelOf(at.x - 3.0f), pixelOf(at.y)}, {pixelOf(at.x + 3.0f), pixelOf(at.y)},
                    1);
    screen.drawLine({pixelOf(at.x), pixelOf(at.y - 2.0f)}, {pixelOf(at.x), pixelOf(at.y + 2.0f)},
                    1);
}

std::string pixelDifferences(const GraphicsScreen& expected, const GraphicsScreen& actual) {
    std::string report;
    int count = 0;
    for (int y = 0; y < graphicsHeight; ++y)
        for (int x = 0; x < graphicsWidth; ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y) && ++count <= 12)
                report += " (" + std::to_string(x) + "," + std::to_string(y) + ") expected " +
                          std::to_string(expected.pixel(x, y));
    return std::to_string(count) + " pixels differ:" + report;
}

TEST(PicksScenario, DisplayMarksTwoPicksAndLeavesOutOneBeyondTheSpread) {
    // Geophone 1: a forward pick only; geophone 2: a reverse pick only; geophone 3: both times,
    // at a distance of 130, beyond the spread of 110. All lie well clear of lines and axes.
    Scenario withPicks(
        "yn"
        "20\r50\r0\r"
        "80\r0\r45\r"
        "130\r20\r20\r"
        "F\r"
        "yn" +
        modelKeys);
    withPicks.run();
    Scenario withoutPicks(
        "yn"
        "F\r"
        "yn" +
        modelKeys);
    withoutPicks.run();
    ASSERT_TRUE(withPicks.console().graphicsShown());
    ASSERT_EQ(withPicks.state().layerModel.layerCount, 2);
    ASSERT_EQ(withPicks.state().picks.rows[3].distance, 130.0f);

    GraphicsScreen expected = withoutPicks.console().graphics();
    const ScreenPoint forward = pickPosition(withPicks.state(), 20.0f, 50.0f);
    const ScreenPoint reverse = pickPosition(withPicks.state(), 80.0f, 45.0f);
    drawCircleMark(expected, forward);
    drawCrossMark(expected, reverse);
    const GraphicsScreen& actual = withPicks.console().graphics();
    EXPECT_EQ(actual.pixel(pixelOf(forward.x) + 5, pixelOf(forward.y)), 1) << "circle's right end";
    EXPECT_EQ(actual.pixel(pixelOf(reverse.x) - 3, pixelOf(reverse.y)), 1) << "cross's left end";
    EXPECT_EQ(pixelDifferences(expected, actual), "0 pixels differ:")
        << "circle at (" << forward.x << "," << forward.y << "), cross at (" << reverse.x << ","
        << reverse.y << ")";
}

}  // namespace
}  // namespace quentaro::testing
