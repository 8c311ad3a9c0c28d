// The pen operations of the plotting package on the worked window (0 to 110 by 0 to 50 in the
// viewport 15 to 120 by 25 to 90): mapping of the corners, clipping at each kind of edge, the
// rejection rule and the previous point that carries over.
#include "plot/plot_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "plot/pen_moves.h"
#include "plot/window_clipping.h"
#include "plot_test_support.h"
#include "support/program_error_expectations.h"

namespace quentaro {
namespace {

using testing::exampleWindow;
using testing::litPixels;

// The lit pixels of one pixel row between two columns, both included.
int litInRow(const GraphicsScreen& screen, int y, int fromX, int toX) {
    // Adding up the pixel values counts the lit ones, as a pixel is 0 or 1 here.
    int count = 0;
    for (int x = fromX; x <= toX; ++x) count += screen.pixel(x, y);
    return count;
}

TEST(PlotMapping, WindowCornersMapToTheViewportCorners) {
    const PlotWindow window = exampleWindow();
    const ScreenPosition lowerLeft = mapPoint(window, 0.0f, 0.0f);
    EXPECT_NEAR(lowerLeft.column, 74.38f, 0.005f);
    EXPECT_FLOAT_EQ(lowerLeft.row, 149.5f);
    const ScreenPosition upperRight = mapPoint(window, 110.0f, 50.0f);
    EXPECT_NEAR(upperRight.column, 588.08f, 0.005f);
    EXPECT_NEAR(upperRight.row, 20.8f, 0.0001f);
    EXPECT_EQ(pixelAt(lowerLeft.column, lowerLeft.row), (PixelPoint{74, 150}));
    EXPECT_EQ(pixelAt(upperRight.column, upperRight.row), (PixelPoint{588, 21}));
}

TEST(PlotMapping, ADiagonalAcrossTheWindowIsDrawnBetweenTheCornerPixels) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    // The move clears the start pixel and the drawing lights it again, so both corners are lit at
    // the end.
    moveTo(window, screen, 0.0f, 0.0f);
    drawTo(window, screen, 110.0f, 50.0f);
    EXPECT_FALSE(window.outsideWindow);
    EXPECT_EQ(screen.pixel(74, 150), 1);
    EXPECT_EQ(screen.pixel(588, 21), 1);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{588, 21}));
    EXPECT_EQ(litPixels(screen), 588 - 74 + 1);  // one pixel per column of a shallow line
}

TEST(PlotMapping, MoveToClearsItsPixelAndMakesItTheLastPoint) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    // The point (55, 25) is the middle of the window and falls on pixel (331, 85), which is lit
    // beforehand so that the clearing can be seen.
    screen.setPixel(331, 85, 1);
    moveTo(window, screen, 55.0f, 25.0f);
    EXPECT_EQ(screen.pixel(331, 85), 0);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{331, 85}));
    EXPECT_EQ(litPixels(screen), 0);
}

TEST(PlotMapping, ASegmentLeavingAtTheRightEdgeEndsThere) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    moveTo(window, screen, 55.0f, 25.0f);
    drawTo(window, screen, 165.0f, 25.0f);
    // Clipping moves the pen to the edge, but the previous point keeps the true end at 165. The
    // next segment therefore starts from where the line really went and not from the edge.
    EXPECT_EQ(window.penX, 110.0f);
    EXPECT_EQ(window.penY, 25.0f);
    EXPECT_EQ(window.prevPenX, 165.0f);
    EXPECT_EQ(window.prevPenY, 25.0f);
    EXPECT_EQ(litInRow(screen, 85, 331, 588), 588 - 331 + 1);
    EXPECT_EQ(litPixels(screen), 588 - 331 + 1);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{588, 85}));
}

TEST(PlotMapping, ASegmentEnteringFromTheLeftStartsAtItsLitEntryPixel) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    // The move ends left of the window; the pen's last point lands on the window's lower left
    // corner, far from where the next segment enters.
    moveTo(window, screen, -55.0f, 25.0f);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{74, 150}));
    drawTo(window, screen, 55.0f, 25.0f);
    EXPECT_EQ(window.prevPenX, 55.0f);
    // The entry point is (0, 25), where the segment crosses the left edge. It has to become the
    // start of the line, as the last point still lies at the corner.
    EXPECT_EQ(screen.pixel(74, 85), 1) << "entry pixel";
    EXPECT_EQ(screen.pixel(73, 85), 0);
    EXPECT_EQ(litInRow(screen, 85, 74, 331), 331 - 74 + 1);
    EXPECT_EQ(litPixels(screen), 331 - 74 + 1) << "nothing drawn from the old last point";
}

// Even a move lights the pixel where its path enters the window; only its end is cleared. One lit
// pixel therefore remains, although nothing was drawn.
TEST(PlotMapping, AMoveEnteringFromOutsideLightsTheEntryAndClearsItsEnd) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    moveTo(window, screen, -55.0f, 25.0f);
    moveTo(window, screen, 55.0f, 25.0f);
    EXPECT_EQ(screen.pixel(74, 85), 1);
    EXPECT_EQ(screen.pixel(331, 85), 0);
    EXPECT_EQ(litPixels(screen), 1);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{331, 85}));
}

TEST(PlotMapping, AVerticalSegmentIsClippedWithTheSlope99999) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    moveTo(window, screen, 50.0f, -10.0f);
    drawTo(window, screen, 50.0f, 60.0f);
    // A vertical line has no finite slope, so 99999 stands in for it. Going up 60 units to the top
    // edge then shifts x by 60 / 99999 = 0.0006, and the expected value is written in the same
    // order of operations to match exactly.
    const float slope = 99999.0f;
    EXPECT_EQ(window.penX, (50.0f - -10.0f) / slope + 50.0f);
    EXPECT_NE(window.penX, 50.0f);
    EXPECT_NEAR(window.penX, 50.0006f, 0.00001f);
    EXPECT_EQ(window.penY, 50.0f);
    // The start came in through the bottom edge at 50 + 10 / 99999: its pixel is lit.
    const ScreenPosition entry = mapPoint(window, (0.0f - -10.0f) / slope + 50.0f, 0.0f);
    const PixelPoint entryPixel = pixelAt(entry.column, entry.row);
    EXPECT_EQ(entryPixel, (PixelPoint{308, 150}));
    for (int y = 21; y <= 150; ++y) EXPECT_EQ(screen.pixel(308, y), 1) << "row " << y;
    // The shift is far less than a pixel, so the line stays in column 308 for all of its 130 rows.
    EXPECT_EQ(litPixels(screen), 150 - 21 + 1);
    EXPECT_EQ(window.prevPenX, 50.0f);
    EXPECT_EQ(window.prevPenY, 60.0f);
}

TEST(PlotMapping, ARejectedMoveDrawsNothingAndKeepsTheLastPoint) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    moveTo(window, screen, 55.0f, 25.0f);
    // This leaves the previous point at x = 165, right of the window, which is what makes the next
    // move, also ending on the right, a rejected one.
    drawTo(window, screen, 165.0f, 25.0f);
    const int lit = litPixels(screen);
    moveTo(window, screen, 1.0e6f, -1.0e6f);
    EXPECT_TRUE(window.outsideWindow);
    // The screen position is still set for a rejected point, but held within 1 to 636 and 1 to
    // 199; the lit pixels and the last point are what must not change.
    EXPECT_EQ(window.screenX, 636.0f);
    EXPECT_EQ(window.screenY, 199.0f);
    EXPECT_EQ(window.penX, 1.0e6f) << "a rejected point is not clipped";
    EXPECT_EQ(window.prevPenX, 1.0e6f);
    drawTo(window, screen, 2.0e6f, 1.0e6f);
    EXPECT_TRUE(window.outsideWindow);
    EXPECT_EQ(window.screenY, 1.0f);
    EXPECT_EQ(litPixels(screen), lit);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{588, 85}));
}

TEST(PlotMapping, TheRejectionRuleNeedsBothEndsBeyondTheSameEdge) {
    struct Case {
        float fromX, fromY, toX, toY;
        bool rejected;
    };
    // A point on an edge is not beyond it, so segments starting at 0, 110 or 50 are kept. The one
    // from (-20, 40) to (20, 80) misses the window, being at y = 60 where x is 0, but its ends lie
    // beyond different edges and the rule does not reject it.
    const Case cases[] = {
        {-5, 10, -1, 20, true},   {115, 10, 200, 20, true}, {10, -5, 20, -1, true},
        {10, 55, 20, 99, true},   {0, 10, -5, 20, false},   {110, 10, 120, 20, false},
        {10, 0, 20, -3, false},   {10, 50, 20, 60, false},  {-20, 40, 20, 80, false},
        {-5, -5, 120, 60, false},
    };
    for (const Case& c : cases) {
        PlotWindow window = exampleWindow();
        GraphicsScreen screen;
        // The points are set by hand and clipToWindow is called directly, so the outcome does not
        // depend on an earlier move.
        window.prevPenX = c.fromX;
        window.prevPenY = c.fromY;
        window.penX = c.toX;
        window.penY = c.toY;
        clipToWindow(window, screen);
        EXPECT_EQ(window.outsideWindow, c.rejected)
            << "(" << c.fromX << ", " << c.fromY << ") to (" << c.toX << ", " << c.toY << ")";
        // The previous point becomes the unclipped end whether or not the segment was rejected.
        EXPECT_EQ(window.prevPenX, c.toX);
        EXPECT_EQ(window.prevPenY, c.toY);
    }
}

TEST(PlotMapping, ASegmentPastACornerStartsOffTheScreenUnclamped) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    // The slope is 2040 / 2000 = 1.02, so the line reaches y = 50 at x = -1000 + 10 / 1.02, about
    // -990, long before it comes to the window.
    window.prevPenX = -1000.0f;
    window.prevPenY = 40.0f;
    drawTo(window, screen, 1000.0f, 2080.0f);
    // Both ends are clipped onto the line y = 50 far left of the window.
    EXPECT_FALSE(window.outsideWindow);
    EXPECT_EQ(window.penY, 50.0f);
    EXPECT_LT(window.penX, -900.0f);
    // The end is held at column 1 while the entry pixel is not, so what remains of the segment is
    // the two pixels 0 and 1 on row 21.
    EXPECT_EQ(window.screenX, 1.0f);
    EXPECT_NEAR(window.screenY, 20.8f, 0.0001f);
    // The entry pixel was mapped without clamping (column about -4500) and drawLine put it at 0.
    EXPECT_EQ(screen.pixel(0, 21), 1);
    EXPECT_EQ(screen.pixel(1, 21), 1);
    EXPECT_EQ(litPixels(screen), 2);
}

TEST(PlotMapping, ThePreviousPointCarriesOverIntoTheNextDrawing) {
    PlotWindow window = exampleWindow();
    GraphicsScreen screen;
    moveTo(window, screen, -55.0f, 25.0f);
    // A new drawing in the same window: its first move comes from (-55, 25).
    GraphicsScreen next;
    // The previous point is kept in the window and not in the screen, so a new screen does not
    // reset it and the entry pixel appears there as well.
    moveTo(window, next, 55.0f, 25.0f);
    EXPECT_EQ(next.pixel(74, 85), 1);
}

TEST(PlotMapping, PenYIsMultipliedByTheVerticalFactorOnEveryCall) {
    PlotWindow window = exampleWindow(1.6f);
    GraphicsScreen screen;
    window.penX = 10.0f;
    window.penY = 10.0f;
    // Without coordinates the call takes the pen from the window and scales penY in place: 10
    // becomes 16, and a second call makes it 25.6. A caller must set penY afresh before each call
    // or the point drifts.
    moveTo(window, screen);
    EXPECT_EQ(window.penY, 10.0f * 1.6f);
    moveTo(window, screen);
    EXPECT_EQ(window.penY, 10.0f * 1.6f * 1.6f);
}

TEST(PlotMapping, AWindowOfZeroWidthOrHeightIsADivisionByZero) {
    // The point is an ordinary one; the scale from world to viewport divides by the window's width
    // and height, so either one being zero has to raise the error.
    for (const bool zeroWidth : {true, false}) {
        PlotWindow window = exampleWindow();
        if (zeroWidth)
            window.worldXMax = window.worldXMin;
        else
            window.worldYMax = window.worldYMin;
        GraphicsScreen screen;
        SCOPED_TRACE(zeroWidth ? "zero width" : "zero height");
        EXPECT_PROGRAM_ERROR(moveTo(window, screen, 5.0f, 5.0f), ErrorCode::divisionByZero,
                             ErrorLocation::plotMapping);
    }
}

// Extreme coordinates either draw inside the screen or raise overflow / division by zero; no
// float-to-integer conversion may overflow on the way (the sanitizer build checks that).
TEST(PlotMapping, ExtremeCoordinatesDrawOrRaiseAnArithmeticError) {
    const float huge = std::numeric_limits<float>::max();
    // The values of 3e38 with opposite signs differ by 6e38, beyond the largest float, and 1e-40
    // is below the smallest normal one, so differences and slopes fail in both directions.
    const float values[] = {0.0f, 50.0f, -1.0e30f, 1.0e30f, 3.0e38f, -3.0e38f, huge, 1.0e-40f};
    for (float fromX : values)
        for (float fromY : values)
            for (float toX : values)
                for (float toY : {-1.0e30f, 25.0f, 3.0e38f}) {
                    std::ostringstream context;
                    context << "(" << fromX << ", " << fromY << ") to (" << toX << ", " << toY
                            << ")";
                    PlotWindow window = exampleWindow();
                    GraphicsScreen screen;
                    window.prevPenX = fromX;
                    window.prevPenY = fromY;
                    SCOPED_TRACE(context.str());
                    const auto error =
                        testing::programErrorOf([&] { drawTo(window, screen, toX, toY); });
                    if (error) {
                        EXPECT_TRUE(testing::isArithmeticFault(error->code));
                        continue;
                    }
                    // Without an error the final position must lie within the same limits that
                    // hold for rejected points, however far away the ends were.
                    EXPECT_GE(window.screenX, 1.0f);
                    EXPECT_LE(window.screenX, 636.0f);
                    EXPECT_GE(window.screenY, 1.0f);
                    EXPECT_LE(window.screenY, 199.0f);
                }
}

TEST(PlotMapping, PixelsOfFarPositionsSaturateInsteadOfOverflowing) {
    // Far positions stop at the limits of a 16-bit integer. Halves round away from zero: 74.5
    // gives 75, where rounding to even would give 74, and -0.5 gives -1.
    EXPECT_EQ(pixelAt(1.0e30f, -1.0e30f), (PixelPoint{32767, -32768}));
    EXPECT_EQ(pixelAt(74.5f, -0.5f), (PixelPoint{75, -1}));
}

}  // namespace
}  // namespace quentaro
