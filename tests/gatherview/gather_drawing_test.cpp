// The gather as drawn on the graphics screen: the picks' bars where their times are, filled
// positive lobes, gain and AGC, the time labels, the marks for cell pictures and the caret.
#include "gatherview/gather_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gatherview/view_run.h"

namespace quentaro::testing {
namespace {

// Where the pick's bar stands, found from the pixels of its trace's strip: the rows of the
// area at which every pixel across the bar's width is lit.
std::vector<int> barRows(const Console& console, std::size_t trace, std::size_t traceCount) {
    const int centre = traceCentre(trace, traceCount);
    std::vector<int> rows;
    for (int y = gatherArea.top; y <= gatherArea.bottom; ++y) {
        bool full = true;
        for (int x = centre - 8; x <= centre + 8; ++x)
            full = full && console.graphics().pixel(x, y) == 1;
        if (full) rows.push_back(y);
    }
    return rows;
}

TEST(GatherDrawing, PickBarStandsAtItsTimeAndFollowsTheWindow) {
    // A quiet record: no noise, so nothing but the bar fills a trace's strip from side to side.
    GatherShape quiet;
    quiet.noiseShare = 0.0;
    for (const std::string keys : {"", "z", "zz", "Z"}) {
        const ViewRun run(keys, {syntheticRecord(quiet)});
        const std::vector<int> rows = barRows(run.screen.console, 5, 12);
        ASSERT_FALSE(rows.empty()) << keys;
        // The window: half as long again as the latest pick, scaled by the square root of 2 a key.
        double window = 1.5 * onsetTime(11);
        for (const char key : keys)
            window = key == 'z' ? window / std::sqrt(2.0) : window * std::sqrt(2.0);
        window = std::min(window, 400 * interval);
        const double expected =
            gatherArea.top + onsetTime(5) / window * (gatherArea.bottom - gatherArea.top);
        EXPECT_NEAR(rows.front(), expected, 1.0) << keys;
    }
}

// How the pixels of a trace's strip lie on either side of its zero line, within half a spacing
// (the neighbours' deflections stay out of it).
struct StripSides {
    int right = 0;        // lit pixels right of the line
    int gappedRight = 0;  // rows whose lit pixels right of the line do not all join it
    int gappedLeft = 0;   // the same on the left
};

StripSides stripSides(const Console& console, std::size_t trace, std::size_t traceCount) {
    const int centre = traceCentre(trace, traceCount);
    const int reach = (gatherArea.right - gatherArea.left) / static_cast<int>(traceCount) / 2 - 1;
    StripSides sides;
    for (int y = gatherArea.top; y <= gatherArea.bottom; ++y) {
        const auto gapped = [&](int direction) {
            bool gap = false;
            for (int x = 1; x < reach; ++x) {
                const bool lit = console.graphics().pixel(centre + direction * x, y) == 1;
                if (direction > 0) sides.right += lit ? 1 : 0;
                if (!lit) gap = true;
                if (lit && gap) return true;
            }
            return false;
        };
        sides.gappedRight += gapped(1) ? 1 : 0;
        sides.gappedLeft += gapped(-1) ? 1 : 0;
    }
    return sides;
}

TEST(GatherDrawing, PositiveLobesAreFilledAndGainWidensThem) {
    GatherShape quiet;
    quiet.noiseShare = 0.0;
    const ViewRun plain("", {syntheticRecord(quiet)}, std::vector<GatherPicks>{{}});
    const ViewRun gained("++++", {syntheticRecord(quiet)}, std::vector<GatherPicks>{{}});
    const StripSides plainSides = stripSides(plain.screen.console, 6, 12);
    const StripSides gainedSides = stripSides(gained.screen.console, 6, 12);
    // Filled lobes join the zero line in every row; the troughs are outlines, apart from it.
    EXPECT_EQ(plainSides.gappedRight, 0);
    EXPECT_GE(plainSides.gappedLeft, 5);
    EXPECT_GT(gainedSides.right, plainSides.right + plainSides.right / 2);
    EXPECT_NE(gained.row(1).find("gain +12 dB"), std::string::npos) << gained.row(1);
}

TEST(GatherDrawing, AgcBringsUpAWeakTrace) {
    GatherShape quiet;
    quiet.noiseShare = 0.0;
    ShotRecord record = syntheticRecord(quiet);
    // The first breaks arrive weak and the later wave strong, as a surface wave does.
    for (Trace& trace : record.traces)
        for (std::size_t at = 0; at < trace.samples.size(); ++at)
            trace.samples[at] +=
                static_cast<float>(20.0 * wavelet((static_cast<double>(at) - 300.0) * interval));
    const std::vector<GatherPicks> none{{}};
    const ViewRun plain("ZZ", {record}, none);
    const ViewRun balanced("ZZa", {record}, none);
    EXPECT_GT(stripSides(balanced.screen.console, 0, 12).right,
              2 * stripSides(plain.screen.console, 0, 12).right);
    EXPECT_NE(balanced.row(1).find("AGC"), std::string::npos);
}

TEST(GatherDrawing, TimeLabelsAreRoundMillisecondsOnTheRowsOfTheirTicks) {
    // The fixture's window: half as long again as its latest pick, 96 ms; ticks every 20 ms.
    const ViewRun run("");
    const double window = 1.5 * onsetTime(11);
    for (const int milliseconds : {0, 20, 40, 60, 80}) {
        const double y =
            gatherArea.top + milliseconds / 1000.0 / window * (gatherArea.bottom - gatherArea.top);
        const auto row = static_cast<std::int16_t>(std::lround(y) / 8 + 1);
        std::string label = std::to_string(milliseconds);
        label.insert(0, 5 - label.size(), ' ');
        EXPECT_EQ(run.row(row).substr(0, 5), label) << milliseconds << " ms on row " << row;
    }
}

TEST(GatherDrawing, PicksAreMarkedForCellPicturesTheCurrentOneApart) {
    std::vector<GatherPicks> picks{onsetPicks(syntheticRecord({}))};
    picks[0][3].state = PickState::fromTrend;
    const ViewRun run("l", {}, picks);
    const double window = 1.5 * onsetTime(11);
    const auto markAt = [&](std::size_t trace) {
        const double y =
            gatherArea.top + onsetTime(trace) / window * (gatherArea.bottom - gatherArea.top);
        return run.screen.console.graphics().cellMark(
            static_cast<std::int16_t>(std::lround(y) / 8 + 1),
            static_cast<std::int16_t>(traceCentre(trace, 12) / 8 + 1));
    };
    EXPECT_EQ(markAt(1), PointMark::both);
    EXPECT_EQ(markAt(2), PointMark::cross);
    EXPECT_EQ(markAt(3), PointMark::circle);
}

TEST(GatherDrawing, CaretStandsUnderTheCurrentTrace) {
    const ViewRun run("lll");
    const std::string caretRowText = run.row(caretRow);
    const std::size_t column = caretRowText.find('^');
    ASSERT_NE(column, std::string::npos);
    EXPECT_EQ(static_cast<int>(column) * 8 / 8, traceCentre(3, 12) / 8);
}

}  // namespace
}  // namespace quentaro::testing
