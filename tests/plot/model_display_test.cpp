// The model display driven directly: the time-scale table, the two-layer worked example with
// every text at its place, the pick tests, the hook for saving plots, and faulty models.
#include "plot/model_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "plot/display_texts.h"
#include "plot/plot_mapping.h"
#include "plot/time_scale.h"
#include "plot_test_support.h"
#include "support/program_error_expectations.h"

namespace quentaro {
namespace {

using testing::cellText;
using testing::DisplayConsole;
using testing::LayeredModel;
using testing::stateWith;
using testing::twoLayerState;

// The graphics screen as it stands when the display waits for its key.
GraphicsScreen displayed(ProgramState& state) {
    DisplayConsole c;
    // Optional, so that a hook that was never called can be told from a blank screen.
    std::optional<GraphicsScreen> seen;
    // The screen is copied in the hook because the display goes back to the text screen before it
    // returns. The caller's state is changed as well: the tests read the plot window and the axis
    // request from it afterwards.
    showModelDisplay(c.console, state, [&](const Console& console) { seen = console.graphics(); });
    EXPECT_TRUE(seen.has_value());
    // The check above does not stop the test, so a blank screen stands in when there is nothing to
    // return.
    return seen.value_or(GraphicsScreen{});
}

// One layer whose reciprocal time is set by hand, over 12 geophones 10 apart.
ProgramState stateWithReciprocalTime(float reciprocalTime) {
    ProgramState state;
    state.parameters.layerVelocity[1] = 1.0f;
    state.layerModel.layerCount = 1;
    // Twelve geophones have eleven gaps of 10 between them, hence 110.
    state.layerModel.spreadLength = 110.0f;
    // Both ends get the same time, which becomes the top of the time axis.
    state.layerModel.farEndTime[1] = {reciprocalTime, reciprocalTime};
    state.layerModel.apparentVelocity[1] = {1.0f, 1.0f};
    return state;
}

TEST(TimeScale, EachThresholdBelongsToTheRowBelowIt) {
    struct Case {
        float worldYMax;
        float step;
    };
    // The values sit in pairs on either side of each threshold: 10.99 still has step 0.1, while 11
    // already has 0.5. The last one shows that the step stays at 5 however long the times are.
    const Case cases[] = {{0.5f, 0.1f},   {10.99f, 0.1f}, {11.0f, 0.5f},  {31.99f, 0.5f},
                          {32.0f, 1.0f},  {64.9f, 1.0f},  {65.0f, 2.0f},  {130.0f, 3.0f},
                          {195.0f, 4.0f}, {259.9f, 4.0f}, {260.0f, 5.0f}, {1.0e6f, 5.0f}};
    for (const Case& each : cases) {
        EXPECT_EQ(timeScaleStepFor(each.worldYMax), each.step) << each.worldYMax;
        // The display hands the time axis 10 steps, in pen units.
        ProgramState state = stateWithReciprocalTime(each.worldYMax);
        // The returned screen is not needed; the call is made for the axis request it leaves in
        // the state.
        displayed(state);
        // For a step of 0.1 this is 0.1 x 10 / 1.6 = 0.625. The comparison is exact, so the
        // expected value has to be worked out in float like the display's own.
        EXPECT_EQ(state.axisRequest.yTickStep, each.step * 10.0f / 1.6f) << each.worldYMax;
    }
}

TEST(ModelDisplay, SetsTheWindowAndViewportOfTheTwoLayerExample) {
    ProgramState state = twoLayerState();
    displayed(state);
    const PlotWindow& window = state.plotWindow;
    EXPECT_EQ(window.verticalFactor, 1.6f);
    EXPECT_EQ(window.worldXMin, 0.0f);
    EXPECT_EQ(window.worldXMax, 110.0f);
    EXPECT_EQ(window.worldYMin, 0.0f);
    // The reciprocal time of layer 2 is its intercept time, 2 x 10 x sqrt(3) / 2 = 17.32 ms, plus
    // 110 / 2 = 55 ms along the spread.
    EXPECT_NEAR(window.worldYMax, 72.32f, 0.005f);
    EXPECT_EQ(window.viewXMin, 15);
    EXPECT_EQ(window.viewXMax, 120);
    EXPECT_EQ(window.viewYMin, 25);
    EXPECT_EQ(window.viewYMax, 90);
    // The second axes were the last: the time axis at end B without labels.
    EXPECT_EQ(state.axisRequest.axisAtX, 110.0f);
    // The state keeps only the latest axis request, so these values also fix the order in which
    // the axes are drawn.
    EXPECT_EQ(state.axisRequest.axisMode, AxisMode::ticksOnly);
    EXPECT_EQ(state.axisRequest.xTickStep, 0.0f);
}

TEST(ModelDisplay, ViewportTopComesDownForReciprocalTimesBelowTwo) {
    // The expected tops equal 90 less 1 / time rounded to a whole number: 1 / 1.99 = 0.503 gives
    // 1, 1 / 0.67 = 1.49 also gives 1, and 1 / 0.66 = 1.52 gives 2. At exactly 2 the half goes
    // down to 0, and -5 gives -0.2, which rounds to 0 too.
    const std::pair<float, std::int16_t> cases[] = {{2.0f, 90},  {1.99f, 89}, {0.67f, 89},
                                                    {0.66f, 88}, {72.0f, 90}, {-5.0f, 90}};
    for (const auto& [time, top] : cases) {
        ProgramState state = stateWithReciprocalTime(time);
        displayed(state);
        EXPECT_EQ(state.plotWindow.viewYMax, top) << time;
    }
}

TEST(ModelDisplay, TheTwoLayerExampleWritesEveryTextAtItsPlace) {
    ProgramState state = twoLayerState();
    state.parameters.unitsLabel = "metres";
    const GraphicsScreen screen = displayed(state);
    EXPECT_EQ(cellText(screen, 1, 1, 80),
              "Vel.(unit/msec): V1= 1.0 V2a= 2.0 V2b= 2.0 V3a= 0.0 V3b= 0.0 V4a= 0.0 V4b= 0.0  ");
    // The seven entries of the legend are 9 columns apart, so each equals sign is 9 after the one
    // before.
    for (std::int16_t column : {20, 29, 38, 47, 56, 65, 74})
        EXPECT_EQ(screen.cellCharacter(1, column), '=') << column;
    EXPECT_EQ(cellText(screen, 3, 75, 5), " 72.3");
    EXPECT_EQ(cellText(screen, 20, 9, 2), "SP");
    EXPECT_EQ(cellText(screen, 20, 74, 2), "SP");
    // The search starts at index 11, past the first "SP" in columns 9 and 10. Index 73 is column
    // 74, where the second label begins, so nothing is written between them.
    EXPECT_EQ(cellText(screen, 20, 1, 80).find_first_not_of(' ', 11), 73u) << "two labels only";
    EXPECT_EQ(cellText(screen, 23, 40, 6), "metres");
    EXPECT_EQ(cellText(screen, 25, 23, 35), "** Hit any key to return to menu **");
    std::string caption;
    // The caption runs downwards, one character to a row: three blanks in rows 3 to 5 and the
    // twelve letters in rows 6 to 17.
    for (std::int16_t row = 3; row <= 17; ++row) caption.push_back(screen.cellCharacter(row, 1));
    EXPECT_EQ(caption, "   milliseconds");
    // A cell that was never written holds a zero character, not a blank. Rows 2 and 18 therefore
    // show that the caption, its leading blanks included, covers rows 3 to 17 only.
    EXPECT_EQ(screen.cellCharacter(2, 1), '\0');
    EXPECT_EQ(screen.cellCharacter(18, 1), '\0');
    // Distance labels every 20 units on row 21, time labels every 40 ms on the left.
    EXPECT_EQ(cellText(screen, 21, 8, 3), " 0 ");
    // Only the presence of this label is checked, not its column; the blanks around it keep it
    // from matching part of a longer number.
    EXPECT_NE(cellText(screen, 21, 1, 80).find(" 100 "), std::string::npos);
    EXPECT_EQ(cellText(screen, 19, 5, 3), " 0 ");
}

TEST(ModelDisplay, AnEmptyUnitsLabelWritesNothingOnRow23) {
    ProgramState state = twoLayerState();
    const GraphicsScreen screen = displayed(state);
    // The cells are compared with zero instead of a blank, so even printing spaces on this row
    // would fail.
    for (std::int16_t column = 1; column <= 80; ++column)
        EXPECT_EQ(screen.cellCharacter(23, column), '\0') << column;
}

TEST(ModelDisplay, ValuesTooWideForTheirFieldsAreWrittenAfterAPercentSign) {
    ProgramState state = stateWith({{150.0f}, {}});
    const GraphicsScreen screen = displayed(state);
    // The field is four characters wide and 150.0 needs five. The number is written in full after
    // the percent sign, six cells from column 21, and not cut short.
    EXPECT_EQ(cellText(screen, 1, 21, 6), "%150.0");
}

// The screen with and without one pick; a skipped pick leaves no trace.
bool pickIsDrawn(float distance, float forwardTime, float reverseTime) {
    // Two separate states are used because a display writes into the state it is given.
    ProgramState without = twoLayerState();
    const GraphicsScreen bare = displayed(without);
    ProgramState with = twoLayerState();
    // Row 7 is filled without touching the pick count, so a pick is judged by its values alone.
    with.picks.rows[7].distance = distance;
    with.picks.rows[7].forwardTime = forwardTime;
    with.picks.rows[7].reverseTime = reverseTime;
    const GraphicsScreen marked = displayed(with);
    // The whole screen is searched, not just the expected place, so a pick marked in the wrong
    // position also counts as drawn.
    for (int y = 0; y < graphicsHeight; ++y)
        for (int x = 0; x < graphicsWidth; ++x)
            if (bare.pixel(x, y) != marked.pixel(x, y)) return true;
    return false;
}

TEST(ModelDisplay, OnlyPicksWithinTheWindowAndAboveTimeZeroAreMarked) {
    // The latest time the window shows in this example; a pick exactly on it still counts as
    // inside.
    const float top = twoLayerState().layerModel.farEndTime[2][endA];
    struct Case {
        const char* what;
        float distance, forwardTime, reverseTime;
        bool drawn;
    };
    // A time of 0 means that the shot has no pick there, whereas a distance of 0 is valid. The
    // case later than the top uses the next float above it, the smallest possible step outside.
    // NaN fails every ordered comparison, so a range test written as "inside if" leaves it out,
    // while one written as "outside if" would let it through.
    const Case cases[] = {
        {"forward pick inside", 50.0f, 30.0f, 0.0f, true},
        {"reverse pick inside", 50.0f, 0.0f, 30.0f, true},
        {"forward pick exactly at worldYMax", 50.0f, top, 0.0f, true},
        {"reverse pick exactly at worldYMax", 50.0f, 0.0f, top, true},
        {"pick at distance 0", 0.0f, 30.0f, 0.0f, true},
        {"pick at the far end", 110.0f, 0.0f, 30.0f, true},
        {"pick beyond the spread", 110.5f, 30.0f, 30.0f, false},
        {"negative distance", -1.0f, 30.0f, 30.0f, false},
        {"later than worldYMax", 50.0f, std::nextafter(top, 1000.0f), top + 1.0f, false},
        {"negative times", 50.0f, -3.0f, -3.0f, false},
        {"no times", 50.0f, 0.0f, 0.0f, false},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 30.0f, 30.0f, false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(pickIsDrawn(each.distance, each.forwardTime, each.reverseTime), each.drawn)
            << each.what;
}

TEST(ModelDisplay, ForwardPicksAreCirclesAndReversePicksCrosses) {
    ProgramState state = twoLayerState();
    state.picks.rows[3].distance = 30.0f;
    state.picks.rows[3].forwardTime = 10.0f;
    state.picks.rows[3].reverseTime = 60.0f;
    const GraphicsScreen screen = displayed(state);
    // The window is read after the display has run, since it is the display that fills it in.
    const PlotWindow& window = state.plotWindow;
    // Dividing by the vertical factor 1.6 and multiplying again looks idle, but it carries the
    // float rounding of a trip to pen units and back into the expected position.
    const ScreenPosition forward = mapPoint(window, 30.0f, 10.0f / 1.6f * 1.6f);
    const PixelPoint circle = pixelAt(forward.column, forward.row);
    // A radius of 5 gives 5 columns to each side but only 2 rows up and down, because 5 x 107 /
    // 256 = 2.09 is rounded to 2.
    for (const PixelPoint onCircle :
         {PixelPoint{circle.x - 5, circle.y}, PixelPoint{circle.x + 5, circle.y},
          PixelPoint{circle.x, circle.y - 2}, PixelPoint{circle.x, circle.y + 2}})
        EXPECT_EQ(screen.pixel(onCircle.x, onCircle.y), 1) << onCircle.x << ", " << onCircle.y;
    // The pixel just past the edge must be clear, which rules out a larger circle.
    EXPECT_EQ(screen.pixel(circle.x + 6, circle.y), 0);
    const ScreenPosition reverse = mapPoint(window, 30.0f, 60.0f / 1.6f * 1.6f);
    const PixelPoint cross = pixelAt(reverse.column, reverse.row);
    // The cross reaches 3 pixels to each side and 2 up and down, so it covers 7 by 5 pixels; the
    // two checks after the loops make sure that its arms end there.
    for (int dx = -3; dx <= 3; ++dx) EXPECT_EQ(screen.pixel(cross.x + dx, cross.y), 1) << dx;
    for (int dy = -2; dy <= 2; ++dy) EXPECT_EQ(screen.pixel(cross.x, cross.y + dy), 1) << dy;
    EXPECT_EQ(screen.pixel(cross.x + 4, cross.y), 0);
    EXPECT_EQ(screen.pixel(cross.x, cross.y + 3), 0);
}

// The pixels of a mark are too few for a cell to show its shape; each pick's cell is noted with
// the shot it is from, and a cell that holds picks of both shots with both.
TEST(ModelDisplay, EachPicksCellIsNotedWithItsShot) {
    ProgramState state = twoLayerState();
    // Each row holds distance, forward time and reverse time. The third pick has the same time for
    // both shots, so that its circle and cross fall on one cell.
    const PickRow picks[] = {{20.0f, 10.0f, 0.0f}, {70.0f, 0.0f, 40.0f}, {90.0f, 50.0f, 50.0f}};
    for (std::size_t row = 1; row <= std::size(picks); ++row) {
        state.picks.rows[row] = picks[row - 1];
    }
    const GraphicsScreen screen = displayed(state);
    const PointMark expected[] = {PointMark::circle, PointMark::cross, PointMark::both};
    for (std::size_t at = 0; at < std::size(picks); ++at) {
        // The larger time is the one that was picked, as the missing one is 0; in the third pick
        // both are equal.
        const float time = std::max(picks[at].forwardTime, picks[at].reverseTime);
        const ScreenPosition mapped = mapPoint(state.plotWindow, picks[at].distance, time);
        const PixelPoint centre = pixelAt(mapped.column, mapped.row);
        // A cell is 8 by 8 pixels and cells count from 1, so pixel rows 0 to 7 are row 1 and pixel
        // row 8 begins row 2.
        const auto row = static_cast<std::int16_t>(centre.y / 8 + 1);
        const auto column = static_cast<std::int16_t>(centre.x / 8 + 1);
        EXPECT_EQ(screen.cellMark(row, column), expected[at])
            << "pick " << at + 1 << " at row " << row << " column " << column;
    }
    int marked = 0;
    for (std::int16_t row = 1; row <= 25; ++row)
        for (std::int16_t column = 1; column <= 80; ++column)
            marked += screen.cellMark(row, column) != PointMark::none ? 1 : 0;
    // Four marks are drawn but they share three cells; a higher count would mean that a mark was
    // noted somewhere else as well.
    EXPECT_EQ(marked, 3);
}

TEST(ModelDisplay, AllTwentyFourRowsArePlottedWhateverThePickCount) {
    ProgramState state = stateWith({{1.0f, 2.0f}, {{10.0f, 10.0f}}, 5.0f, 24.0f});
    // The copy is taken before the picks are filled in, so the two displays differ by the marks
    // alone.
    ProgramState bare = state;
    for (std::size_t row = 1; row <= 24; ++row) {
        state.picks.rows[row].distance = 5.0f * static_cast<float>(row - 1);
        state.picks.rows[row].forwardTime = 30.0f;
    }
    // The count says 2 while 24 rows hold picks; a display that stopped at the count would leave
    // rows 3 to 24 unmarked and fail below.
    state.picks.pickCount = 2;
    const GraphicsScreen marked = displayed(state);
    const GraphicsScreen plain = displayed(bare);
    for (std::size_t row = 1; row <= 24; ++row) {
        const ScreenPosition at = mapPoint(state.plotWindow, state.picks.rows[row].distance, 30.0f);
        const PixelPoint centre = pixelAt(at.column, at.row);
        int changed = 0;
        // The box of 11 by 5 pixels is just the extent of one circle around its centre.
        for (int y = centre.y - 2; y <= centre.y + 2; ++y)
            for (int x = centre.x - 5; x <= centre.x + 5; ++x)
                changed += marked.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
        // Not every pixel of a circle has to change, since those that fall on lines of the plot
        // are set in both screens; four are enough to show that a mark is there.
        EXPECT_GE(changed, 4) << "row " << row;
    }
}

TEST(ModelDisplay, TellsTheHookOnceAndThenWaitsForOneKeyAndLeavesTheTextScreen) {
    ProgramState state = twoLayerState();
    // Two keys are supplied though one is needed, so that reading one too many would show in the
    // count instead of running out of keys.
    ScriptedKeys keys("ab");
    NoDisplay display;
    Console console(keys, display);
    int calls = 0;
    showModelDisplay(console, state, [&](const Console& seen) {
        ++calls;
        EXPECT_TRUE(seen.graphicsShown());
        EXPECT_FALSE(seen.awaitingInput());
        // No key may have been read yet: the hook has to see the finished picture before the wait,
        // or a key could clear it first.
        EXPECT_EQ(keys.keysRead(), 0u);
        EXPECT_EQ(seen.graphics().cellCharacter(1, 1), 'V') << "the legend stands";
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(keys.keysRead(), 1u);
    // Back on the text screen everything is blank and the cursor is home, so whatever is printed
    // next starts on a clear screen.
    EXPECT_FALSE(console.graphicsShown());
    EXPECT_EQ(console.text().cell(1, 1).character, ' ');
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
    // Without a hook the display is the same.
    ScriptedKeys moreKeys("\r");
    Console other(moreKeys, display);
    showModelDisplay(other, state, nullptr);
    EXPECT_EQ(moreKeys.keysRead(), 1u);
}

TEST(ModelDisplay, TheLegendShowsTheApparentVelocitiesOfADippingModel) {
    ProgramState state = stateWith({{1.0f, 2.0f, 4.0f}, {{20.0f, 10.0f}, {20.0f, 20.0f}}});
    const GraphicsScreen screen = displayed(state);
    std::ostringstream expected;
    // Formats a value as the legend does, four characters wide with one decimal, so the cells can
    // be compared as text, leading blank included.
    const auto field = [](float value) {
        char text[16];
        std::snprintf(text, sizeof text, "%4.1f", static_cast<double>(value));
        return std::string(text);
    };
    const LayerModel& model = state.layerModel;
    EXPECT_EQ(cellText(screen, 1, 30, 4), field(model.apparentVelocity[2][endA]));
    EXPECT_EQ(cellText(screen, 1, 39, 4), field(model.apparentVelocity[2][endB]));
    EXPECT_EQ(cellText(screen, 1, 48, 4), field(model.apparentVelocity[3][endA]));
    EXPECT_EQ(cellText(screen, 1, 57, 4), field(model.apparentVelocity[3][endB]));
    // The checks above only compare the screen with the model. These fixed values would also catch
    // a model that gave equal velocities at both ends or had the ends swapped.
    EXPECT_EQ(cellText(screen, 1, 48, 4), " 5.0");
    EXPECT_EQ(cellText(screen, 1, 57, 4), " 2.7");
    // The model has three layers, so the entry for layer 4 shows 0.0 instead of being left out.
    EXPECT_EQ(cellText(screen, 1, 66, 4), " 0.0");
}

TEST(ModelDisplay, AReciprocalTimeOfZeroIsADivisionByZero) {
    ProgramState state = stateWithReciprocalTime(0.0f);
    DisplayConsole c;
    EXPECT_PROGRAM_ERROR(showModelDisplay(c.console, state, nullptr), ErrorCode::divisionByZero,
                         ErrorLocation::modelDisplay);
    // The error has to come before the wait; a key read here would mean that the display had
    // already been shown.
    EXPECT_EQ(c.keys.keysRead(), 0u);
}

// Negative reciprocal times turn the time axis upside down and can put the reciprocal time
// label off the text grid; tiny and huge ones squeeze the plot. Each either draws, with every
// text inside the screen, or raises overflow or division by zero.
TEST(ModelDisplay, ExtremeReciprocalTimesDrawOrRaiseAnArithmeticError) {
    const float times[] = {-5.0f,
                           -0.5f,
                           -0.01f,
                           -1.0e-4f,
                           -1.0e-30f,
                           1.0e-30f,
                           1.0e-4f,
                           1.0e-2f,
                           1.0e30f,
                           1.0e36f,
                           1.0e38f,
                           -1.0e38f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::infinity()};
    for (float time : times) {
        ProgramState state = stateWithReciprocalTime(time);
        // The other times are scaled with the reciprocal time, so the lines of the plot are as
        // extreme as its axis.
        state.layerModel.interceptTime[1] = {time * 0.5f, time * 0.25f};
        state.picks.rows[1].distance = 20.0f;
        // The magnitude is used to keep the pick's time positive, as a negative one would be
        // skipped whatever the window.
        state.picks.rows[1].forwardTime = std::fabs(time) * 0.5f;
        DisplayConsole c;
        SCOPED_TRACE(time);
        const auto error =
            testing::programErrorOf([&] { showModelDisplay(c.console, state, nullptr); });
        if (error) {
            // Which of the arithmetic errors is raised is left open, but any other kind of program
            // error fails the test.
            EXPECT_TRUE(testing::isArithmeticFault(error->code));
        } else {
            // Without an error the display must have run to its end, which includes reading its
            // one key.
            EXPECT_EQ(c.keys.keysRead(), 1u);
        }
    }
}

TEST(ModelDisplay, ANegativeReciprocalTimeIsDrawnWithItsLabelOnTheScreen) {
    ProgramState state = stateWithReciprocalTime(-5.0f);
    const GraphicsScreen screen = displayed(state);
    EXPECT_EQ(cellText(screen, 3, 75, 5), " -5.0");
    ProgramState nearZero = stateWithReciprocalTime(-0.01f);
    const GraphicsScreen squeezed = displayed(nearZero);
    // The label row came out as 0 and was put on row 1, where the legend then overwrote it.
    EXPECT_EQ(cellText(squeezed, 1, 1, 4), "Vel.");
    // Columns 75 to 78 hold the last value of the legend, whose equals sign is in column 74; the
    // 0.0 is that of the absent layer 4 and not the reciprocal time.
    EXPECT_EQ(cellText(squeezed, 1, 75, 4), " 0.0");
}

TEST(ModelDisplay, AModelOfHugeTimesDrawsOrRaisesOverflow) {
    // The extremes come from both sides: tiny velocities give huge travel times, and so do huge
    // thicknesses. The last model also puts its huge thicknesses at opposite ends of two layers,
    // which makes the interfaces dip steeply.
    const LayeredModel models[] = {
        {{1.0e-36f}, {}},
        {{1.0e-30f, 2.0e-30f}, {{10.0f, 10.0f}}},
        {{1.0f, 2.0f}, {{1.0e37f, 1.0e37f}}},
        {{1.0f, 2.0f, 4.0f, 8.0f}, {{1.0e30f, 1.0f}, {1.0f, 1.0e30f}, {5.0f, 5.0f}}},
    };
    for (const LayeredModel& model : models) {
        SCOPED_TRACE(model.velocities[0]);
        // The state is built inside the call as well, because the overflow may come up while the
        // model is computed and not only while it is drawn.
        const auto error = testing::programErrorOf([&] {
            ProgramState state = stateWith(model);
            DisplayConsole c;
            showModelDisplay(c.console, state, nullptr);
        });
        // Without an error nothing more is asked than that the display returns; what such a model
        // looks like is not checked.
        if (error) {
            EXPECT_TRUE(testing::isArithmeticFault(error->code));
        }
    }
}

}  // namespace
}  // namespace quentaro
