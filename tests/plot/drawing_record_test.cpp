// The record of what a screen drew: each drawing operation as the screen did it, texts grouped
// by print, cleared with the screen, moved by scrolls like the pixels, and for whole displays
// complete enough to draw the same picture again.
#include "plot/drawing_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "plot/model_display.h"
#include "plot_test_support.h"
#include "record_test_support.h"

namespace quentaro {
namespace {

using testing::DisplayConsole;
using testing::pixelDifferences;
using testing::replayed;
using testing::stateWith;

// Builds an expected line element. The empty second member means the whole shape is visible. The
// comparison covers this member too, so a line that a scroll has cut never equals a plain one.
DrawnElement line(PixelPoint from, PixelPoint to, std::uint8_t colour = 1) {
    return {DrawnLine{from, to, colour}, std::nullopt};
}
// Builds an expected ellipse with the radii as the record holds them: positive, and with the
// vertical one already reduced and rounded to whole pixel rows.
DrawnElement ellipse(PixelPoint centre, int horizontal, int vertical) {
    return {DrawnEllipse{centre, horizontal, vertical}, std::nullopt};
}
// Builds an expected text from the cell of its first character; rows and columns count from 1. The
// string is taken by value and moved into the element.
DrawnElement text(std::int16_t row, std::int16_t column, std::string characters) {
    return {DrawnText{row, column, std::move(characters)}, std::nullopt};
}
// Limits an element to the pixel rows from top up to, but not including, bottom. Taking the
// element by value leaves the caller's own unchanged.
DrawnElement cut(DrawnElement element, int top, int bottom) {
    element.visibleRows = PixelRows{top, bottom};
    return element;
}

// Turns an element into text for failure messages. Lines and ellipses are tested for first and the
// last branch takes the rest as text, so a further kind of shape needs its own branch here, or
// std::get would throw.
std::string describe(const DrawnElement& element) {
    std::string out;
    if (const auto* l = std::get_if<DrawnLine>(&element.shape)) {
        out = "line (" + std::to_string(l->from.x) + "," + std::to_string(l->from.y) + ")-(" +
              std::to_string(l->to.x) + "," + std::to_string(l->to.y) + ") colour " +
              std::to_string(l->colour);
    } else if (const auto* e = std::get_if<DrawnEllipse>(&element.shape)) {
        out = "ellipse (" + std::to_string(e->centre.x) + "," + std::to_string(e->centre.y) + ") " +
              std::to_string(e->horizontalRadius) + "x" + std::to_string(e->verticalRadius);
    } else {
        const auto& t = std::get<DrawnText>(element.shape);
        out =
            "text " + std::to_string(t.row) + "," + std::to_string(t.column) + " '" + t.text + "'";
    }
    // The rows are added only for a cut element, so a message shows when two shapes differ in
    // nothing but their visible part.
    if (element.visibleRows)
        out += " rows " + std::to_string(element.visibleRows->top) + ".." +
               std::to_string(element.visibleRows->bottom);
    return out;
}

// Puts each element on its own indented line in recorded order; an empty record gives an empty
// string.
std::string describe(const std::vector<DrawnElement>& elements) {
    std::string out;
    for (const DrawnElement& element : elements) out += "\n  " + describe(element);
    return out;
}

TEST(DrawingRecord, KeepsEachShapeAsTheScreenDrewIt) {
    GraphicsScreen screen;
    // The record has to exist before the first drawing call, since it is filled by the screen as
    // it draws and not by reading pixels afterwards.
    DrawingRecord record(screen);
    // The end at x = 700 is brought to the last column, 639. The next line starts at the end of
    // this one, (600, 100), and its y of -20 is brought to 0.
    screen.drawLine({700, 100}, {600, 100}, 1);
    screen.drawLineFromLastPoint({600, -20}, 1);
    // A single point in colour 0 on a blank screen changes no pixel, yet it is a drawing operation
    // and must be recorded.
    screen.drawLine({5, 6}, {5, 6}, 0);
    screen.drawCircle({100, 100}, 5);
    // A negative radius is recorded as its magnitude, 7.
    screen.drawCircle({200, 100}, -7);
    screen.drawCircle({300, 100}, 1);
    const std::vector<DrawnElement> expected{
        line({639, 100}, {600, 100}), line({600, 100}, {600, 0}), line({5, 6}, {5, 6}, 0),
        // 5 x 107 / 256 = 2.09, 7 x 107 / 256 = 2.93 and 1 x 107 / 256 = 0.42, rounded as the
        // bitmap rounds them.
        ellipse({100, 100}, 5, 2), ellipse({200, 100}, 7, 3), ellipse({300, 100}, 1, 0)};
    EXPECT_EQ(record.elements(), expected) << describe(record.elements());
    // The top of the ellipse is at y = 100 - 3 = 97, which ties the recorded radius to the bitmap
    // itself.
    EXPECT_EQ(screen.pixel(200, 97), 1) << "the bitmap's vertical radius of 7 is 3 as well";
    // An empty string means the two screens agree. This catches a record that looks right but
    // draws different pixels.
    EXPECT_EQ(pixelDifferences(screen, replayed(record.elements())), "");
}

TEST(DrawingRecord, TheCharactersOfOnePrintBecomeOneText) {
    DisplayConsole c;
    Console& console = c.console;
    console.graphicsMode();
    DrawingRecord record(console.graphics());
    console.setCursor(3, 5);
    console.printText("SP");
    // "SP" fills columns 5 and 6, so column 7 is the very next cell and the two prints join
    // although the cursor was set in between.
    console.setCursor(3, 7);
    console.printText("ab");  // meets "SP" exactly: the same cells as one text
    console.graphics().drawLine({0, 0}, {9, 0}, 1);
    // The cursor stands at column 9 after "ab". Joining these characters to "SPab" would put them
    // before the line and lose the order of drawing.
    console.printText("cd");  // right after "ab", but the line came between
    console.setCursor(3, 20);
    // The number comes with a blank on either side, which belong to the text; the line end adds no
    // characters to it.
    console.printNumber(12.5f, LineEnd::yes);
    console.setCursor(10, 1);
    // The 80 characters fill row 10 exactly. An element has one row and one column, so what runs
    // on into the next row becomes an element of its own.
    console.printText(std::string(80, 'x') + "yz");  // runs on into row 11
    const std::vector<DrawnElement> expected{text(3, 5, "SPab"),
                                             line({0, 0}, {9, 0}),
                                             text(3, 9, "cd"),
                                             text(3, 20, " 12.5 "),
                                             text(10, 1, std::string(80, 'x')),
                                             text(11, 1, "yz")};
    EXPECT_EQ(record.elements(), expected) << describe(record.elements());
}

TEST(DrawingRecord, StartsAgainWithEveryClearOfTheScreen) {
    DisplayConsole c;
    Console& console = c.console;
    // The record is attached before graphics mode is entered, so it must still be listening after
    // the mode changes that follow.
    DrawingRecord record(console.graphics());
    console.graphicsMode();
    console.graphics().drawLine({1, 1}, {50, 50}, 1);
    console.printText("old");
    // Entering graphics mode again while already in it clears the screen, and the record must
    // empty with it.
    console.graphicsMode();
    EXPECT_TRUE(record.elements().empty()) << describe(record.elements());
    console.printText("new");
    console.clearScreen();
    EXPECT_TRUE(record.elements().empty()) << describe(record.elements());
}

TEST(DrawingRecord, ACopyOfTheScreenIsNotRecordedAndTheRecordLetsGoOfItsScreen) {
    GraphicsScreen screen;
    {
        // The inner block ends the record's life before the screen's, so that the detaching can be
        // checked after it.
        DrawingRecord record(screen);
        EXPECT_EQ(screen.observer(), &record);
        GraphicsScreen copy = screen;
        EXPECT_EQ(copy.observer(), nullptr);
        copy.drawLine({0, 0}, {10, 10}, 1);
        // Assignment is tested apart from construction: it must not hand the observer to the copy
        // either, or the circle below would show up in the record.
        copy = screen;
        copy.drawCircle({50, 50}, 5);
        // Nothing is drawn on the original inside this block, so an element here could only have
        // come from the copy.
        EXPECT_TRUE(record.elements().empty()) << describe(record.elements());
    }
    EXPECT_EQ(screen.observer(), nullptr);
    // If the screen still held the pointer, this call would reach a record that has been
    // destroyed.
    screen.drawLine({0, 0}, {10, 10}, 1);  // nothing left to tell
    EXPECT_EQ(screen.pixel(10, 10), 1);
}

// A scroll moves text rows 2 to 24 (pixel rows 8 to 191) up by one row, drops row 1 and keeps
// row 25 (pixel rows 192 to 199) where it is.
TEST(DrawingRecord, AScrollMovesDropsAndCutsShapesLikeThePixels) {
    struct Case {
        const char* what;
        std::vector<DrawnElement> drawn;
        std::vector<DrawnElement> afterScroll;
        bool replayable;  // every shape stays on the screen, so drawing it again must match
    };
    // Shapes wholly in the moving rows lose 8 from each y: 20 and 150 become 12 and 142. A shape
    // reaching into row 25 splits in two: the moved piece ends before pixel row 184, where row 191
    // went to 183, and the piece left in place starts at 192. The line from row 1 keeps its slope
    // by holding an end above the screen, 3 - 8 = -5.
    const std::vector<Case> cases{
        {"a line in rows 2 to 24",
         {line({10, 20}, {200, 150})},
         {line({10, 12}, {200, 142})},
         true},
        {"a line in row 1", {line({10, 0}, {200, 7})}, {}, true},
        {"a line in row 25", {line({10, 192}, {200, 199})}, {line({10, 192}, {200, 199})}, true},
        {"a line from row 1 into row 2",
         {line({10, 3}, {10, 30})},
         {line({10, -5}, {10, 22})},
         false},
        {"a line from row 24 into row 25",
         {line({10, 100}, {30, 195})},
         {cut(line({10, 92}, {30, 187}), 92, 184), cut(line({10, 100}, {30, 195}), 192, 196)},
         true},
        {"an ellipse across rows 24 and 25",
         {ellipse({320, 191}, 5, 2)},
         {cut(ellipse({320, 183}, 5, 2), 181, 184), cut(ellipse({320, 191}, 5, 2), 192, 194)},
         true},
        {"texts in rows 1, 2 and 25",
         {text(1, 1, "gone"), text(2, 5, "up"), text(25, 23, "stays")},
         {text(1, 5, "up"), text(25, 23, "stays")},
         true},
    };
    for (const Case& each : cases) {
        GraphicsScreen screen;
        DrawingRecord record(screen);
        // The shapes go through the screen's own drawing calls, so the record is filled by the
        // same path as in a real display.
        for (const DrawnElement& element : each.drawn) testing::drawShape(screen, element);
        screen.scrollTextRowsUp();
        EXPECT_EQ(record.elements(), each.afterScroll) << each.what << describe(record.elements());
        if (each.replayable) {
            EXPECT_EQ(pixelDifferences(screen, replayed(record.elements())), "") << each.what;
        }
        // What a second scroll does to the pieces follows the same rules.
        screen.scrollTextRowsUp();
        // After the second scroll only the pixels are compared, since the table lists the elements
        // for one scroll.
        if (each.replayable) {
            EXPECT_EQ(pixelDifferences(screen, replayed(record.elements())), "")
                << each.what << ", scrolled twice" << describe(record.elements());
        }
    }
}

struct DisplayCase {
    const char* what;
    // The model gives the layer velocities, then the thicknesses at the two ends for each layer
    // but the last, then optionally the geophone spacing and count.
    testing::LayeredModel model;
    std::string unitsLabel;
    bool withPicks;
};

// Fills nine picks, 14 apart, with reverse times that mirror the forward ones. On a spread of 110
// the ninth, at 112, lies outside the plot; on the 24 geophones, 115 long, it lies inside.
void addPicks(ProgramState& state) {
    const float forward[] = {0.0f, 10.5f, 19.0f, 29.5f, 36.0f, 41.0f, 46.5f, 51.0f, 90.0f};
    for (std::size_t row = 1; row <= 9; ++row) {
        state.picks.rows[row].distance = 14.0f * static_cast<float>(row - 1);
        state.picks.rows[row].forwardTime = forward[row - 1];
        // The index runs backwards from 8 to 0: row 1 gets 90 + 1.5 = 91.5 and row 9 gets 0 + 1.5.
        state.picks.rows[row].reverseTime = forward[9 - row] + 1.5f;
    }
    state.picks.pickCount = 9;
}

// The record of a whole display, drawn again onto a blank screen, gives the picture the display
// left on the graphics screen pixel for pixel: nothing drawn is missing and the order holds.
TEST(DrawingRecord, AWholeDisplayDrawnAgainFromItsRecordGivesTheSamePicture) {
    const DisplayCase cases[] = {
        {"two layers", {{1.0f, 2.0f}, {{10.0f, 10.0f}}}, "metres", false},
        {"two layers with picks", {{1.0f, 2.0f}, {{10.0f, 10.0f}}}, "m", true},
        {"one layer", {{1.5f}, {}}, "", true},
        {"four dipping layers on 24 geophones",
         {{0.3f, 0.9f, 2.0f, 4.5f}, {{5.0f, 9.0f}, {12.0f, 6.0f}, {20.0f, 35.0f}}, 5.0f, 24.0f},
         "feet",
         true},
        // The label runs into row 24, and its line end scrolls the text rows under the plot.
        {"a units label that scrolls the screen",
         {{1.0f, 2.0f}, {{10.0f, 10.0f}}},
         std::string(100, 'u'),
         true},
    };
    for (const DisplayCase& each : cases) {
        ProgramState state = stateWith(each.model);
        state.parameters.unitsLabel = each.unitsLabel;
        if (each.withPicks) addPicks(state);
        DisplayConsole c;
        DrawingRecord record(c.console.graphics());
        std::optional<GraphicsScreen> shown;
        std::vector<DrawnElement> recorded;
        // Screen and record are copied inside the hook, while the picture still stands; once the
        // display returns, both have been cleared.
        showModelDisplay(c.console, state, [&](const Console& console) {
            shown = console.graphics();
            recorded = record.elements();
        });
        // A fatal check, because the optional is dereferenced next and would be empty if the hook
        // had not run.
        ASSERT_TRUE(shown.has_value()) << each.what;
        EXPECT_EQ(pixelDifferences(*shown, replayed(recorded)), "")
            << each.what << describe(recorded);
        EXPECT_TRUE(record.elements().empty()) << each.what << ": the display clears as it ends";
    }
}

// A tiny reciprocal time squeezes the plot down over rows 19 to 25 and puts its label on row 25,
// whose line ends scroll the text rows twice, cutting the lines that reach into row 25.
TEST(DrawingRecord, ASqueezedDisplayScrolledOverItsLinesIsDrawnAgainTheSame) {
    for (const float time : {1.0e-2f, 1.0e-4f, -1.0e-2f, -5.0f, 0.3f}) {
        ProgramState state;
        state.parameters.layerVelocity[1] = 1.0f;
        state.layerModel.layerCount = 1;
        state.layerModel.spreadLength = 110.0f;
        // Only the times vary between the runs; they are set by hand instead of computed from a
        // model, so that values no ordinary model gives can be tried.
        state.layerModel.interceptTime[1] = {time * 0.5f, time * 0.25f};
        state.layerModel.farEndTime[1] = {time, time};
        DisplayConsole c;
        DrawingRecord record(c.console.graphics());
        std::optional<GraphicsScreen> shown;
        std::vector<DrawnElement> recorded;
        showModelDisplay(c.console, state, [&](const Console& console) {
            shown = console.graphics();
            recorded = record.elements();
        });
        ASSERT_TRUE(shown.has_value()) << time;
        EXPECT_EQ(pixelDifferences(*shown, replayed(recorded)), "") << time << describe(recorded);
        const bool cut = std::any_of(recorded.begin(), recorded.end(), [](const DrawnElement& e) {
            return e.visibleRows.has_value();
        });
        // Of the five times only 0.01 and 0.0001 must give cut lines; the negative ones and 0.3
        // must give none. Without this check the test could pass with no scroll cutting anything.
        EXPECT_EQ(cut, time > 0.0f && time < 0.1f) << time << ": lines cut by the scrolls";
    }
}

TEST(DrawingRecord, ADisplayRecordsNothingThatWasOnTheScreenBefore) {
    DisplayConsole c;
    Console& console = c.console;
    DrawingRecord record(console.graphics());
    console.graphicsMode();
    // A line from corner to corner and a text at the top left are left on the screen on purpose;
    // the display has to clear both from the record before it draws.
    console.graphics().drawLine({0, 0}, {639, 199}, 1);
    console.printText("before");
    ProgramState state = testing::twoLayerState();
    std::vector<DrawnElement> recorded;
    showModelDisplay(console, state, [&](const Console&) { recorded = record.elements(); });
    ASSERT_FALSE(recorded.empty());
    // The key prompt on row 25 is the first thing the display records, so nothing older can stand
    // before it.
    EXPECT_EQ(recorded.front(), text(25, 23, "** Hit any key to return to menu **"));
    for (const DrawnElement& element : recorded) {
        EXPECT_NE(element, line({0, 0}, {639, 199})) << describe(element);
        EXPECT_NE(element, text(1, 1, "before")) << describe(element);
    }
}

}  // namespace
}  // namespace quentaro
