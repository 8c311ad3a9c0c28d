// The gather view driven by scripted keys: the corrections each key makes, what a save hands
// on and what its failure leaves, the question before quitting, and the screen as drawn.
#include "gatherview/gather_view.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "gatherview/gather_drawing.h"
#include "gatherview/gather_fixture.h"
#include "gatherview/view_texts.h"
#include "support/scripted_console.h"

namespace quentaro::testing {
namespace {

constexpr double interval = 0.0005;

// Text of a row of the graphics screen, from the characters written into its cells.
std::string graphicsRow(const Console& console, std::int16_t row) {
    std::string text;
    for (std::int16_t column = 1; column <= screenColumns; ++column) {
        const char character = console.graphics().cellCharacter(row, column);
        text.push_back(character == '\0' ? ' ' : character);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

struct SavingRig {
    std::vector<std::vector<GatherPicks>> saved;
    std::optional<std::string> failure;
    PickSaving saving() {
        return {"'picks.sgt'", [this](const std::vector<GatherPicks>& picks) {
                    if (failure) return failure;
                    saved.push_back(picks);
                    return std::optional<std::string>();
                }};
    }
};

struct ViewRun {
    explicit ViewRun(std::string keys, std::vector<ShotRecord> shown = {},
                     std::optional<std::vector<GatherPicks>> givenPicks = {})
        : records(shown.empty() ? std::vector<ShotRecord>{syntheticRecord({})} : std::move(shown)),
          screen(std::move(keys)) {
        std::vector<GatherPicks> picks;
        if (givenPicks)
            picks = *givenPicks;
        else
            for (const ShotRecord& record : records) picks.push_back(onsetPicks(record));
        outcome = showGatherView(screen.console, records, picks, rig.saving());
    }
    const TracePick& pick(std::size_t trace, std::size_t record = 0) const {
        return outcome.picks[record][trace];
    }
    std::string row(std::int16_t at) const { return graphicsRow(screen.console, at); }

    std::vector<ShotRecord> records;
    SavingRig rig;
    ScriptedConsole screen;
    GatherViewOutcome outcome;
};

// A test's name for a key sequence: letters as they are, others by their code.
std::string keyName(const std::string& keys) {
    std::string name = "keys_";
    for (const char key : keys)
        name += std::isalnum(static_cast<unsigned char>(key)) != 0
                    ? std::string(1, key)
                    : "x" + std::to_string(static_cast<int>(static_cast<unsigned char>(key)));
    return name;
}

double onsetTime(std::size_t trace) {
    return static_cast<double>(onsetSample(trace)) * interval;
}

struct MoveCase {
    std::string keys;
    std::size_t trace;
    double expected;  // seconds
};

class PickMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PickMoves, LandOnTheSampleTheKeysSay) {
    const MoveCase moveCase = GetParam();
    const ViewRun run(moveCase.keys);
    EXPECT_EQ(run.outcome.end, ViewEnd::keysRanOut);
    const TracePick& pick = run.pick(moveCase.trace);
    ASSERT_TRUE(pick.time.has_value()) << moveCase.keys;
    EXPECT_NEAR(*pick.time, moveCase.expected, 1e-12) << moveCase.keys;
    EXPECT_EQ(pick.state, PickState::picked);
    EXPECT_TRUE(run.outcome.unsaved);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PickMoves,
    ::testing::Values(MoveCase{"j", 0, onsetTime(0) + interval},
                      MoveCase{"kkk", 0, onsetTime(0) - 3 * interval},
                      MoveCase{"lJ", 1, onsetTime(1) + 10 * interval},
                      MoveCase{"llK", 2, onsetTime(2) - 10 * interval},
                      // Far past the record's start, the pick stops at its first sample.
                      MoveCase{"KKKKKKKKKK", 0, 0.0},
                      // Past the last trace the view stays on it.
                      MoveCase{"lllllllllllllllllllj", 11, onsetTime(11) + interval},
                      // Deleted, then moved: the pick starts again between its neighbours.
                      MoveCase{"ldj", 1, (onsetTime(0) + onsetTime(2)) / 2.0},
                      // Restored after a move: as it came.
                      MoveCase{"jjr", 0, onsetTime(0)},
                      // Restored after a delete: as it was deleted, the user's move kept.
                      MoveCase{"jjdr", 0, onsetTime(0) + 2 * interval}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return keyName(param.param.keys); });

TEST(GatherView, DeletedPickHasNoTimeAndIsMarkedChanged) {
    const ViewRun run("ld");
    EXPECT_EQ(run.pick(1).state, PickState::deleted);
    EXPECT_FALSE(run.pick(1).time.has_value());
    EXPECT_TRUE(run.outcome.unsaved);
    EXPECT_NE(run.row(1).find("changed"), std::string::npos) << run.row(1);
    EXPECT_EQ(run.row(2).substr(0, 42), "trace 2/12 channel 2 at 5.00 m  pick delet");
}

TEST(GatherView, OnsetKeySnapsAMisplacedPickBack) {
    const ViewRun run("lJJo");  // 20 samples late, then snapped
    ASSERT_TRUE(run.pick(1).time.has_value());
    EXPECT_NEAR(*run.pick(1).time, onsetTime(1), 2.0 * interval);
}

TEST(GatherView, SaveHandsOnThePicksAsCorrected) {
    const ViewRun run("jls");
    ASSERT_EQ(run.rig.saved.size(), 1u);
    const std::vector<GatherPicks>& saved = run.rig.saved.front();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(*saved[0][0].time, onsetTime(0) + interval, 1e-12);
    EXPECT_NEAR(*saved[0][1].time, onsetTime(1), 1e-12);
    EXPECT_FALSE(run.outcome.unsaved);
    EXPECT_EQ(run.row(23), "Saved 12 picks to 'picks.sgt'.");
    EXPECT_EQ(run.row(1).find("changed"), std::string::npos) << run.row(1);
}

TEST(GatherView, FailedSaveSaysWhyAndKeepsThePicksChanged) {
    SavingRig failing;
    const std::vector<ShotRecord> records{syntheticRecord({})};
    ScriptedConsole screen("js");
    failing.failure = "picks.sgt: No space left on device";
    const GatherViewOutcome outcome =
        showGatherView(screen.console, records, {onsetPicks(records[0])}, failing.saving());
    EXPECT_TRUE(outcome.unsaved);
    EXPECT_EQ(graphicsRow(screen.console, 23), "Not saved: picks.sgt: No space left on device");
    EXPECT_NEAR(*outcome.picks[0][0].time, onsetTime(0) + interval, 1e-12);
    // The question that follows stands alone on its row, after a message longer than it.
    failing.failure = "/survey/line45/picks/picks.sgt: cannot write: No space left on device";
    ScriptedConsole quitting("jsq");
    showGatherView(quitting.console, records, {onsetPicks(records[0])}, failing.saving());
    EXPECT_EQ(graphicsRow(quitting.console, 23), std::string(quitQuestion));
}

struct QuitCase {
    std::string keys;
    ViewEnd end;
    bool askedLast;  // the question stands on the message row at the end
};

class Quitting : public ::testing::TestWithParam<QuitCase> {};

TEST_P(Quitting, AsksOnlyWhenPicksAreUnsaved) {
    const QuitCase quitCase = GetParam();
    const ViewRun run(quitCase.keys);
    EXPECT_EQ(run.outcome.end, quitCase.end) << quitCase.keys;
    if (quitCase.askedLast) {
        EXPECT_EQ(run.row(23), std::string(quitQuestion));
    }
    if (quitCase.end == ViewEnd::quit) {
        EXPECT_FALSE(run.screen.console.graphicsShown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Quitting,
    ::testing::Values(QuitCase{"q", ViewEnd::quit, false}, QuitCase{"\x1b", ViewEnd::quit, false},
                      QuitCase{"jq", ViewEnd::keysRanOut, true},
                      QuitCase{"jqx", ViewEnd::keysRanOut, true},
                      QuitCase{"jqn", ViewEnd::keysRanOut, false},
                      QuitCase{"jqy", ViewEnd::quit, false}, QuitCase{"jsq", ViewEnd::quit, false}),
    [](const ::testing::TestParamInfo<QuitCase>& param) { return keyName(param.param.keys); });

TEST(GatherView, RecordKeysStepThroughRecordsKeepingTheTraceInRange) {
    GatherShape small;
    small.traceCount = 4;
    small.file = "/data/line/2002.dat";
    const ViewRun run("llllllllnnj", {syntheticRecord({}), syntheticRecord(small)});
    EXPECT_EQ(run.row(1).substr(0, 22), "record 2/2 2002.dat  s");
    EXPECT_EQ(run.row(2).substr(0, 10), "trace 4/4 ");
    EXPECT_NEAR(*run.pick(3, 1).time, onsetTime(3) + interval, 1e-12);
    EXPECT_NEAR(*run.pick(3, 0).time, onsetTime(3), 1e-12);
}

TEST(GatherView, ALongFileNameGivesWayToTheFlags) {
    GatherShape named;
    named.file = "/data/" + std::string(90, 'x') + ".dat";
    const ViewRun run("j++a", {syntheticRecord(named)});
    const std::string row = run.row(1);
    EXPECT_EQ(row.size(), 80u) << row;
    EXPECT_TRUE(row.ends_with("  gain +6 dB  AGC  changed")) << row;
    EXPECT_TRUE(row.starts_with("record 1/1 xxx")) << row;
    EXPECT_NE(row.find("...  shot at -2.50 m"), std::string::npos) << row;
}

TEST(GatherView, MissingPicksAreTracesWithoutAPick) {
    const ViewRun run("", {}, std::vector<GatherPicks>{});
    EXPECT_EQ(run.row(2), "trace 1/12 channel 1 at 0.00 m  no pick");
    EXPECT_EQ(run.outcome.picks[0].size(), 12u);
}

// Keys as a terminal gives them, cursor keys among them.
class KeyList : public KeySource {
  public:
    explicit KeyList(std::vector<Key> keys) : keys_(std::move(keys)) {}
    Key nextKey() override {
        if (at_ >= keys_.size()) throw KeysExhausted{};
        return keys_[at_++];
    }

  private:
    std::vector<Key> keys_;
    std::size_t at_ = 0;
};

TEST(GatherView, CursorKeysMoveAsTheirLettersDo) {
    const auto cursor = [](Key::Cursor which) { return Key{Key::Kind::other, '\0', which}; };
    KeyList keys({cursor(Key::Cursor::right), cursor(Key::Cursor::right), cursor(Key::Cursor::left),
                  cursor(Key::Cursor::down), cursor(Key::Cursor::down), cursor(Key::Cursor::up),
                  cursor(Key::Cursor::pageDown), Key{Key::Kind::other, '\0', Key::Cursor::none}});
    NoDisplay display;
    Console console(keys, display);
    const std::vector<ShotRecord> records{syntheticRecord({}), syntheticRecord({})};
    const GatherViewOutcome outcome = showGatherView(
        console, records, {onsetPicks(records[0]), onsetPicks(records[1])}, SavingRig().saving());
    EXPECT_NEAR(*outcome.picks[0][1].time, onsetTime(1) + interval, 1e-12);
    EXPECT_EQ(graphicsRow(console, 1).substr(0, 10), "record 2/2");
    EXPECT_EQ(graphicsRow(console, 2).substr(0, 10), "trace 2/12");
}

TEST(GatherView, RecordsWithoutTracesOrSamplesTakeEveryKey) {
    ShotRecord empty;
    empty.file = "empty.dat";
    empty.sampleInterval = 0.0005;
    ShotRecord silent = syntheticRecord({});
    for (Trace& trace : silent.traces) trace.samples.clear();
    ShotRecord unsampled = syntheticRecord({});
    unsampled.sampleInterval = 0.0;
    for (const std::string keys : {"jJkKodrs+-azZlhn", "njJodrlzZ", "nnjJodrzZaq"}) {
        const ViewRun run(keys, {empty, silent, unsampled}, std::vector<GatherPicks>{});
        EXPECT_EQ(run.outcome.picks.size(), 3u) << keys;
    }
    const ViewRun first("", {empty, silent}, std::vector<GatherPicks>{});
    EXPECT_EQ(first.row(2), "no traces");
    ScriptedConsole none("q");
    EXPECT_EQ(showGatherView(none.console, {}, {}, SavingRig().saving()).end, ViewEnd::quit);
}

TEST(GatherView, HelpRowsListTheKeys) {
    const ViewRun run("");
    EXPECT_EQ(run.row(24).substr(0, 20), "h/l or arrows trace ");
    EXPECT_NE(run.row(25).find("s save  q quit"), std::string::npos);
}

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
