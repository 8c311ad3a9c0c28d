// Lines, ellipses and character cells on the bitmap.
#include "console/graphics_screen.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

// Draws on a fresh screen in each test and reads the result back through pixels, cell characters
// and cell marks. Dark pixels read 0 and lit ones 1, so summing the whole bitmap counts the lit
// ones; an exact count also catches stray pixels that checks at single points would miss. Pixels
// count from 0, while text rows and columns count from 1 in cells of 8 by 8, so pixel (16, 8)
// falls in row 2, column 3.
int litPixels(const GraphicsScreen& screen) {
    int count = 0;
    for (int y = 0; y < graphicsHeight; ++y)
        for (int x = 0; x < graphicsWidth; ++x) count += screen.pixel(x, y);
    return count;
}

TEST(GraphicsLine, BothEndsAreDrawnAndTheSecondIsTheLastPoint) {
    GraphicsScreen screen;
    screen.drawLine({10, 10}, {20, 15}, 1);
    EXPECT_EQ(screen.pixel(10, 10), 1);
    EXPECT_EQ(screen.pixel(20, 15), 1);
    // One pixel for each step along the longer axis: x runs from 10 to 20, so 11.
    EXPECT_EQ(litPixels(screen), 11);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{20, 15}));
    screen.drawLineFromLastPoint({20, 25}, 1);
    EXPECT_EQ(screen.pixel(20, 25), 1);
    // The second line has 11 points too, but shares (20, 15) with the first: 11 + 10 = 21.
    EXPECT_EQ(litPixels(screen), 21);
}

TEST(GraphicsLine, ASinglePointLineAndClearingOnePixel) {
    GraphicsScreen screen;
    screen.drawLine({5, 6}, {5, 6}, 1);
    EXPECT_EQ(litPixels(screen), 1);
    // Colour 0 darkens the pixel, and the line still leaves its end as the last point.
    screen.drawLine({5, 6}, {5, 6}, 0);
    EXPECT_EQ(litPixels(screen), 0);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{5, 6}));
}

TEST(GraphicsLine, EndsOffTheScreenAreMovedOntoItCoordinateByCoordinate) {
    GraphicsScreen screen;
    screen.drawLine({700, 100}, {600, 100}, 1);
    EXPECT_EQ(screen.pixel(639, 100), 1);
    EXPECT_EQ(screen.pixel(600, 100), 1);
    // 700 becomes 639, so the line covers x = 600 to 639, 40 pixels.
    EXPECT_EQ(litPixels(screen), 40);
    screen.clear();
    // Each coordinate is limited separately, giving (0, 0) to (639, 199). Cutting the true line at
    // the edges would differ: it is still near y = -3 at x = 639 and would light nothing.
    screen.drawLine({-5, -5}, {100000, 300}, 1);
    EXPECT_EQ(screen.pixel(0, 0), 1);
    EXPECT_EQ(screen.pixel(639, 199), 1);
    EXPECT_EQ(screen.lastPoint(), (PixelPoint{639, 199}));
}

TEST(GraphicsCircle, IsAnEllipseFlattenedBy107Over256) {
    GraphicsScreen screen;
    screen.drawCircle({100, 100}, 5);
    // Horizontal radius 5, vertical radius round(5 x 107/256) = 2.
    EXPECT_EQ(screen.pixel(95, 100), 1);
    EXPECT_EQ(screen.pixel(105, 100), 1);
    EXPECT_EQ(screen.pixel(100, 98), 1);
    EXPECT_EQ(screen.pixel(100, 102), 1);
    EXPECT_EQ(screen.pixel(100, 100), 0);
    // Runs 5 pixels past the ellipse on both sides, so the rows just outside the vertical radius
    // are checked beyond its full width.
    for (int x = 90; x <= 110; ++x) {
        EXPECT_EQ(screen.pixel(x, 97), 0) << x;
        EXPECT_EQ(screen.pixel(x, 103), 0) << x;
        EXPECT_EQ(screen.pixel(x, 100 - 1), screen.pixel(x, 100 + 1)) << "symmetric at " << x;
        EXPECT_EQ(screen.pixel(x, 98), screen.pixel(200 - x, 98)) << "symmetric at " << x;
    }
    EXPECT_EQ(screen.pixel(94, 100) + screen.pixel(106, 100), 0);
}

TEST(GraphicsCircle, ACircleAtTheEdgeIsCutNotWrapped) {
    GraphicsScreen screen;
    // With the centre in the corner, only the quarter at right and below has pixels to light.
    screen.drawCircle({0, 0}, 5);
    EXPECT_EQ(screen.pixel(5, 0), 1);
    EXPECT_EQ(screen.pixel(639, 0), 0);
    EXPECT_EQ(screen.pixel(0, 199), 0);
}

TEST(GraphicsCells, TextReplacesWhatTheCellHeld) {
    GraphicsScreen screen;
    screen.drawLine({0, 4}, {639, 4}, 1);
    // Row 1, column 2 covers x = 8 to 15 and y = 0 to 7, across the line. A space has no lit
    // pixels, so the gap shows that the whole cell is overwritten.
    screen.drawCharacter(1, 2, ' ');
    for (int x = 8; x < 16; ++x) EXPECT_EQ(screen.pixel(x, 4), 0) << x;
    EXPECT_EQ(screen.pixel(7, 4), 1);
    EXPECT_EQ(screen.pixel(16, 4), 1);
    EXPECT_EQ(screen.cellCharacter(1, 2), ' ');
    // A cell crossed only by graphics holds no character, which differs from a written space.
    EXPECT_EQ(screen.cellCharacter(1, 3), '\0');
}

TEST(GraphicsCells, ScrollingMovesTextRowsUpAndLeavesRow25) {
    GraphicsScreen screen;
    screen.drawCharacter(2, 1, 'A');
    screen.drawCharacter(25, 1, 'Z');
    screen.drawCharacter(24, 1, 'Y');
    screen.scrollTextRowsUp();
    EXPECT_EQ(screen.cellCharacter(1, 1), 'A');
    EXPECT_EQ(screen.cellPixels(1, 1), glyphFor('A'));
    EXPECT_EQ(screen.cellCharacter(23, 1), 'Y');
    // Nothing moves into row 24, because row 25 stays put; it is left empty in both text and
    // pixels.
    EXPECT_EQ(screen.cellCharacter(24, 1), '\0');
    EXPECT_EQ(screen.cellPixels(24, 1), Glyph{});
    EXPECT_EQ(screen.cellCharacter(25, 1), 'Z');
}

// The screen skips rows it knows to be dark when it clears and scrolls; a pixel drawn in any
// way on any row must still be cleared and moved.
TEST(GraphicsCells, ClearingAndScrollingReachEveryRowHoweverItWasDrawn) {
    const struct {
        const char* how;
        void (*draw)(GraphicsScreen&, int y);
    } ways[] = {
        {"pixel", [](GraphicsScreen& screen, int y) { screen.setPixel(300, y, 1); }},
        {"line",
         [](GraphicsScreen& screen, int y) {
             screen.drawLine({300, y}, {300, y}, 1);
         }},
        {"circle",
         [](GraphicsScreen& screen, int y) {
             screen.drawCircle({300, y}, 0);
         }},
    };
    for (const auto& way : ways) {
        // Rows on both sides of cell boundaries, and of y = 192, where the fixed row 25 begins.
        for (const int y : {0, 7, 8, 100, 183, 184, 191, 192, 199}) {
            GraphicsScreen screen;
            // Lights and clears the bottom row first, so the pixel is drawn on a screen that has
            // already been used.
            screen.drawCharacter(25, 1, 'X');
            screen.clear();
            way.draw(screen, y);
            // A copy, so that clearing is tried both after scrolling and straight after drawing.
            GraphicsScreen scrolled = screen;
            scrolled.scrollTextRowsUp();
            scrolled.scrollTextRowsUp();
            // Two scrolls lift a pixel by 2 x 8 = 16: y = 100 ends at 84, while y = 8 would end at
            // -8 and is gone.
            const int expectedRow = y >= 192 ? y : y - 16;
            EXPECT_EQ(litPixels(scrolled), expectedRow >= 0 ? 1 : 0) << way.how << " row " << y;
            if (expectedRow >= 0) {
                EXPECT_EQ(scrolled.pixel(300, expectedRow), 1) << way.how << " row " << y;
            }
            scrolled.clear();
            screen.clear();
            EXPECT_EQ(litPixels(scrolled) + litPixels(screen), 0) << way.how << " row " << y;
        }
    }
}

// A point's mark goes to the cell of its pixel, beside the marks there, and changes no pixel;
// text written into the cell, a clear and a scroll treat marks as they treat the text.
TEST(GraphicsMarks, APointIsNotedInItsCellWithoutAPixel) {
    GraphicsScreen screen;
    // Passes through row 2, so the marks below share cells with lit pixels that must survive.
    screen.drawLine({0, 9}, {639, 9}, 1);
    const GraphicsScreen before = screen;
    screen.markPoint({16, 8}, PointMark::circle);   // row 2, column 3
    screen.markPoint({23, 15}, PointMark::circle);  // the same cell
    screen.markPoint({639, 199}, PointMark::cross);
    // Unlike the ends of a line, a point outside is dropped, not moved to the edge.
    screen.markPoint({640, 10}, PointMark::cross);  // off the screen: nowhere
    screen.markPoint({-1, 10}, PointMark::cross);
    screen.markPoint({10, 200}, PointMark::cross);
    EXPECT_TRUE(screen.samePixels(before));
    EXPECT_FALSE(screen.sameCells(before));
    EXPECT_EQ(screen.cellMark(2, 3), PointMark::circle);
    EXPECT_EQ(screen.cellMark(25, 80), PointMark::cross);
    int marked = 0;
    for (std::int16_t row = 1; row <= 25; ++row)
        for (std::int16_t column = 1; column <= 80; ++column)
            marked += screen.cellMark(row, column) != PointMark::none ? 1 : 0;
    // The two circles share one cell, so with the cross in the last cell two cells are marked.
    EXPECT_EQ(marked, 2);
    // (20, 12) lies in the cell that already has a circle, so the two kinds combine.
    screen.markPoint({20, 12}, PointMark::cross);
    EXPECT_EQ(screen.cellMark(2, 3), PointMark::both);
    screen.drawCharacter(2, 3, 'S');
    EXPECT_EQ(screen.cellMark(2, 3), PointMark::none);
    screen.markPoint({8, 16}, PointMark::cross);  // row 3, column 2
    screen.scrollTextRowsUp();
    EXPECT_EQ(screen.cellMark(2, 2), PointMark::cross);
    EXPECT_EQ(screen.cellMark(3, 2), PointMark::none);
    EXPECT_EQ(screen.cellMark(25, 80), PointMark::cross) << "row 25 stays";
    // Clearing reaches row 25 as well, which scrolling leaves alone.
    screen.clear();
    EXPECT_EQ(screen.cellMark(2, 2), PointMark::none);
    EXPECT_EQ(screen.cellMark(25, 80), PointMark::none);
}

}  // namespace
}  // namespace quentaro
