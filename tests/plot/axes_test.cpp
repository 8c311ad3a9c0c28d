// The axis routine in the worked window 0 to 230 by 0 to 100 with the vertical factor 1.6 and
// the display's viewport: tick counts, tick places, labels on every other tick, and the limits.
#include "plot/axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "plot_test_support.h"
#include "support/program_error_expectations.h"

namespace quentaro {
namespace {

using testing::cellText;
using testing::DisplayConsole;

ProgramState axesState(float xTickStep, float yTickStep, AxisMode axisMode) {
    ProgramState state;
    PlotWindow& window = state.plotWindow;
    window.worldXMax = 230.0f;
    window.worldYMax = 100.0f;
    window.viewXMin = 15;
    window.viewXMax = 120;
    window.viewYMin = 25;
    window.viewYMax = 90;
    window.verticalFactor = 1.6f;
    state.axisRequest = {xTickStep, yTickStep, 0.0f, 0.0f, axisMode};
    return state;
}

// Pixel column of world x and pixel row of world y in that window, worked out in double.
double unroundedColumnOf(double x) {
    return (x / 230.0 * 105.0 + 15.0) * 636.0 / 130.0 + 1.0;
}
int columnOf(double x) {
    return static_cast<int>(std::lround(unroundedColumnOf(x)));
}
double rowOf(double y) {
    return 199.0 - (y / 100.0 * 65.0 + 25.0) * 1.98;
}

// Pixel columns right of the time labels at which the row just above the distance axis is lit:
// the ticks there, and the time axis.
std::vector<int> tickColumns(const GraphicsScreen& screen) {
    std::vector<int> columns;
    for (int x = 64; x < graphicsWidth; ++x)
        if (screen.pixel(x, 147) != 0) columns.push_back(x);
    return columns;
}

// Pixel rows at which a column right of the time axis is lit: its ticks (and the distance axis).
std::vector<int> tickRows(const GraphicsScreen& screen, int x) {
    std::vector<int> rows;
    for (int y = 0; y < graphicsHeight; ++y)
        if (screen.pixel(x, y) != 0) rows.push_back(y);
    return rows;
}

std::string blankRow() {
    return std::string(80, ' ');
}

void place(std::string& row, int column, const std::string& text) {
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

TEST(Axes, TwentyFourTicksAlongTheBottomAndFiveOnTheLeftWithTheirLabels) {
    DisplayConsole c;
    c.console.graphicsMode();
    ProgramState state = axesState(10.0f, 12.5f, AxisMode::labelled);
    drawAxes(c.console, state.plotWindow, state.axisRequest);
    const GraphicsScreen& screen = c.console.graphics();

    std::vector<int> expectedColumns;
    for (int tick = 0; tick <= 23; ++tick) expectedColumns.push_back(columnOf(10.0 * tick));
    EXPECT_EQ(tickColumns(screen), expectedColumns);

    const int rightOfAxis = columnOf(2.0);  // inside every tick on the left, before any other
    std::vector<int> expectedRows;
    for (double y : {80.0, 60.0, 40.0, 20.0, 0.0})
        expectedRows.push_back(static_cast<int>(std::lround(rowOf(y))));
    EXPECT_EQ(tickRows(screen, rightOfAxis), expectedRows);

    // Distance labels on row 21 at k = 1, 3, 5, ...: 0, 20, ..., 220, starting at the column
    // floor(screenX / 8) - 1 of the unrounded pixel column.
    std::string row21 = blankRow();
    for (int value = 0; value <= 220; value += 20) {
        const auto labelColumn = static_cast<int>(std::floor(unroundedColumnOf(value) / 8.0)) - 1;
        place(row21, labelColumn, " " + std::to_string(value) + " ");
    }
    EXPECT_EQ(cellText(screen, 21, 1, 80), row21);
    EXPECT_EQ(cellText(screen, 21, 8, 3), " 0 ");
    EXPECT_EQ(cellText(screen, 21, 69, 5), " 220 ");

    // Time labels at world 0, 40 and 80, five columns left of the tick's left end, on the
    // tick's own text row; none at 20 or 60.
    EXPECT_EQ(cellText(screen, 19, 5, 3), " 0 ");
    EXPECT_EQ(cellText(screen, 13, 5, 4), " 40 ");
    EXPECT_EQ(cellText(screen, 6, 5, 4), " 80 ");
    for (std::int16_t row = 1; row <= 25; ++row) {
        if (row == 6 || row == 13 || row == 19 || row == 21) continue;
        EXPECT_EQ(cellText(screen, row, 1, 80), blankRow()) << "row " << row;
    }
    EXPECT_EQ(cellText(screen, 19, 1, 80), "     0 " + std::string(73, ' '));
}

TEST(Axes, TheSecondCallDrawsTicksOnTheLeftOnlyAndNoLabels) {
    DisplayConsole c;
    c.console.graphicsMode();
    ProgramState state = axesState(0.0f, 12.5f, AxisMode::ticksOnly);
    drawAxes(c.console, state.plotWindow, state.axisRequest);
    const GraphicsScreen& screen = c.console.graphics();
    EXPECT_EQ(tickColumns(screen), (std::vector<int>{columnOf(0.0)})) << "only the time axis";
    EXPECT_EQ(tickRows(screen, columnOf(2.0)).size(), 5u);
    for (std::int16_t row = 1; row <= 25; ++row)
        for (std::int16_t column = 1; column <= 80; ++column)
            EXPECT_EQ(screen.cellCharacter(row, column), '\0') << row << ", " << column;
    // Both axis lines stand in full but for the pixels that the moves back to a tick's foot and
    // to the start of the distance axis cleared.
    const std::vector<int> feet = {47, 72, 98, 124, 150};
    for (int y = 21; y <= 150; ++y) {
        const bool foot = std::find(feet.begin(), feet.end(), y) != feet.end();
        EXPECT_EQ(screen.pixel(columnOf(0.0), y), foot ? 0 : 1) << "row " << y;
    }
    for (int x = columnOf(0.0) + 1; x <= columnOf(230.0); ++x)
        EXPECT_EQ(screen.pixel(x, 150), 1) << "column " << x;
}

TEST(Axes, TicksOnTheWindowEdgePointIntoThePlotOnly) {
    DisplayConsole c;
    c.console.graphicsMode();
    ProgramState state = axesState(10.0f, 12.5f, AxisMode::ticksOnly);
    drawAxes(c.console, state.plotWindow, state.axisRequest);
    const GraphicsScreen& screen = c.console.graphics();
    for (int y = 151; y < graphicsHeight; ++y)
        for (int x = 0; x < graphicsWidth; ++x) EXPECT_EQ(screen.pixel(x, y), 0) << x << ", " << y;
    for (int y = 0; y < graphicsHeight; ++y)
        for (int x = 0; x < columnOf(0.0); ++x) EXPECT_EQ(screen.pixel(x, y), 0) << x << ", " << y;
}

TEST(Axes, AnAxisPositionOutsideTheWindowIsMovedOntoItsNearestEdge) {
    struct Case {
        float atX, atY, limitedX, limitedY;
    };
    const Case cases[] = {
        {-50.0f, -7.0f, 0.0f, 0.0f},
        {1000.0f, 500.0f, 230.0f, 100.0f},
        {115.0f, 30.0f, 115.0f, 30.0f},
    };
    for (const Case& each : cases) {
        DisplayConsole c;
        c.console.graphicsMode();
        ProgramState state = axesState(0.0f, 0.0f, AxisMode::ticksOnly);
        state.axisRequest.axisAtX = each.atX;
        state.axisRequest.axisAtY = each.atY;
        drawAxes(c.console, state.plotWindow, state.axisRequest);
        EXPECT_EQ(state.axisRequest.axisAtX, each.limitedX) << "x " << each.atX;
        EXPECT_EQ(state.axisRequest.axisAtY, each.limitedY) << "y " << each.atY;
        // The time axis stands at the limited x.
        const int x = columnOf(static_cast<double>(each.limitedX));
        EXPECT_EQ(c.console.graphics().pixel(x, 100), 1) << "x " << each.atX;
    }
}

TEST(Axes, ANegativeTickStepGivesNoTicksButTheAxisLine) {
    DisplayConsole c;
    c.console.graphicsMode();
    ProgramState state = axesState(-10.0f, -12.5f, AxisMode::labelled);
    drawAxes(c.console, state.plotWindow, state.axisRequest);
    const GraphicsScreen& screen = c.console.graphics();
    EXPECT_EQ(tickColumns(screen), (std::vector<int>{columnOf(0.0)}));
    EXPECT_EQ(tickRows(screen, columnOf(2.0)), (std::vector<int>{150}));
    EXPECT_EQ(cellText(screen, 21, 1, 80), blankRow());
}

TEST(Axes, ATickCountFromAHugeQuotientIsLimited) {
    DisplayConsole c;
    c.console.graphicsMode();
    ProgramState state = axesState(0.0f, 1.0f, AxisMode::labelled);
    state.plotWindow.worldYMax = 1.0e30f;
    const auto start = std::chrono::steady_clock::now();
    drawAxes(c.console, state.plotWindow, state.axisRequest);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // All the ticks stand on the distance axis's pixel row. The count saturates at the largest
    // the 16-bit tick counter holds, so the label written last is that of k = 32767, at pen y
    // 32766 x 1.6.
    EXPECT_EQ(cellText(c.console.graphics(), 19, 5, 9), " 52425.6 ");
    static_assert(maxTicksPerAxis == 32767);
}

// nx = 32767 asks for the ticks k = 1 to 32768, one more than the counter holds: the loop ends at
// k = 32767, x = 32766, rather than wrapping round to no ticks or to ticks without end.
TEST(Axes, AHorizontalCountOneBeyondTheCounterEndsAtItsLargest) {
    DisplayConsole c;
    c.console.graphicsMode();
    ProgramState state = axesState(1.0f, 0.0f, AxisMode::labelled);
    state.plotWindow.worldXMax = 32767.0f;
    drawAxes(c.console, state.plotWindow, state.axisRequest);
    const std::string row21 = cellText(c.console.graphics(), 21, 1, 80);
    EXPECT_NE(row21.find(" 32766 "), std::string::npos) << row21;
    EXPECT_EQ(row21.find("32767"), std::string::npos) << row21;
}

TEST(Axes, AZeroVerticalFactorIsADivisionByZero) {
    DisplayConsole c;
    c.console.graphicsMode();
    ProgramState state = axesState(0.0f, 0.0f, AxisMode::ticksOnly);
    state.plotWindow.verticalFactor = 0.0f;
    EXPECT_PROGRAM_ERROR(drawAxes(c.console, state.plotWindow, state.axisRequest),
                         ErrorCode::divisionByZero, ErrorLocation::axes);
}

}  // namespace
}  // namespace quentaro
