// The gather view driven by scripted keys: the corrections each key makes, what a save hands
// on and what its failure leaves, the question before quitting, the rows of text.
#include "gatherview/gather_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gatherview/view_run.h"
#include "gatherview/view_texts.h"

namespace quentaro::testing {
namespace {

// One key sequence and where it must leave the pick of one trace. The test below also demands that
// the keys run out, that the pick ends in the picked state and that the view is unsaved, so a
// sequence that ends on a delete, saves or quits doesn't belong here.
struct MoveCase {
    std::string keys;
    // Counted from 0, while the rows of text count from 1: trace 1 here is shown as trace 2/12.
    std::size_t trace;
    double expected;  // seconds
};

class PickMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PickMoves, LandOnTheSampleTheKeysSay) {
    const MoveCase moveCase = GetParam();
    const ViewRun run(moveCase.keys);
    EXPECT_EQ(run.outcome.end, ViewEnd::keysRanOut);
    const TracePick& pick = run.pick(moveCase.trace);
    // An assertion, not an expectation, because the next check reads through the optional.
    ASSERT_TRUE(pick.time.has_value()) << moveCase.keys;
    EXPECT_NEAR(*pick.time, moveCase.expected, 1e-12) << moveCase.keys;
    EXPECT_EQ(pick.state, PickState::picked);
    // This holds for jjr as well: a pick put back where it came from still leaves the view
    // unsaved.
    EXPECT_TRUE(run.outcome.unsaved);
}

// Trace 0 has its onset at sample 40, which is 0.020 s, and each later trace 8 samples or 0.004 s
// after the one before. So j gives 0.0205 s and kkk 0.0185 s, while ten K ask for 100 samples back
// from sample 40 and end at 0. For ldj the midpoint (0.020 + 0.028) / 2 = 0.024 s is the whole
// answer: the j that brings the pick back adds no sample of its own.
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
    // Row 1 describes the record and carries the flags, row 2 describes the current trace.
    EXPECT_NE(run.row(1).find("changed"), std::string::npos) << run.row(1);
    // The 42 characters compared end inside the word for the pick's state, so the rest of the row
    // may change without failing the test.
    EXPECT_EQ(run.row(2).substr(0, 42), "trace 2/12 channel 2 at 5.00 m  pick delet");
}

TEST(GatherView, OnsetKeySnapsAMisplacedPickBack) {
    const ViewRun run("lJJo");  // 20 samples late, then snapped
    ASSERT_TRUE(run.pick(1).time.has_value());
    // Two samples are 0.001 s, far less than the 0.010 s the two J moved the pick, so a key that
    // did nothing would fail here.
    EXPECT_NEAR(*run.pick(1).time, onsetTime(1), 2.0 * interval);
}

TEST(GatherView, SaveHandsOnThePicksAsCorrected) {
    const ViewRun run("jls");
    // One press of s must call the save once; the assertion also guards the access to the first
    // entry below.
    ASSERT_EQ(run.rig.saved.size(), 1u);
    const std::vector<GatherPicks>& saved = run.rig.saved.front();
    // The save gets one GatherPicks for each record, so the first index below is the record and
    // the second the trace.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(*saved[0][0].time, onsetTime(0) + interval, 1e-12);
    // The l before the save makes trace 1 current, yet the move on trace 0 is handed on too: a
    // save takes all the picks, not just the current one.
    EXPECT_NEAR(*saved[0][1].time, onsetTime(1), 1e-12);
    EXPECT_FALSE(run.outcome.unsaved);
    EXPECT_EQ(run.row(23), "Saved 12 picks to 'picks.sgt'.");
    EXPECT_EQ(run.row(1).find("changed"), std::string::npos) << run.row(1);
}

TEST(GatherView, FailedSaveSaysWhyAndKeepsThePicksChanged) {
    // Built by hand because ViewRun runs the view inside its constructor, which leaves no moment
    // to set a failure on its rig.
    SavingRig failing;
    const std::vector<ShotRecord> records{syntheticRecord({})};
    ScriptedConsole screen("js");
    // The save reads the failure when it is called, through a pointer to this rig. The rig must
    // therefore outlive the view, and the text can be changed between the two runs.
    failing.failure = "picks.sgt: No space left on device";
    const GatherViewOutcome outcome =
        showGatherView(screen.console, records, {onsetPicks(records[0])}, failing.saving());
    EXPECT_TRUE(outcome.unsaved);
    EXPECT_EQ(graphicsRow(screen.console, 23), "Not saved: picks.sgt: No space left on device");
    // The failed save must not undo the move: the pick stays at 0.0205 s.
    EXPECT_NEAR(*outcome.picks[0][0].time, onsetTime(0) + interval, 1e-12);
    // The question that follows stands alone on its row, after a message longer than it.
    failing.failure = "/survey/line45/picks/picks.sgt: cannot write: No space left on device";
    ScriptedConsole quitting("jsq");
    showGatherView(quitting.console, records, {onsetPicks(records[0])}, failing.saving());
    // The whole row is compared, and only trailing spaces are trimmed from it, so any leftover end
    // of the longer failure message would show.
    EXPECT_EQ(graphicsRow(quitting.console, 23), std::string(quitQuestion));
}

struct QuitCase {
    // Each sequence starts from picks that count as saved, so it needs a j before q to bring up
    // the question.
    std::string keys;
    ViewEnd end;
    bool askedLast;  // the question stands on the message row at the end
};

class Quitting : public ::testing::TestWithParam<QuitCase> {};

// Covers both sides of the rule: leaving at once when nothing is unsaved, and asking first when
// something is.
TEST_P(Quitting, AsksOnlyWhenPicksAreUnsaved) {
    const QuitCase quitCase = GetParam();
    const ViewRun run(quitCase.keys);
    EXPECT_EQ(run.outcome.end, quitCase.end) << quitCase.keys;
    if (quitCase.askedLast) {
        EXPECT_EQ(run.row(23), std::string(quitQuestion));
    }
    if (quitCase.end == ViewEnd::quit) {
        // Quitting must also take the graphics screen down.
        EXPECT_FALSE(run.screen.console.graphicsShown());
    }
}

// After jq, an x leaves the question standing, n lets the view go on until the keys run out, and y
// quits. In jsq the save has cleared the unsaved mark, so q quits unasked. The escape character
// acts as q; keyName spells it x27, since test names can't hold it.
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
    // Eight l reach trace index 8, which the second record of four traces doesn't have, so the
    // first n must bring it down to index 3. The second n finds no further record and stays, and j
    // then moves the pick there.
    const ViewRun run("llllllllnnj", {syntheticRecord({}), syntheticRecord(small)});
    EXPECT_EQ(run.row(1).substr(0, 22), "record 2/2 2002.dat  s");
    EXPECT_EQ(run.row(2).substr(0, 10), "trace 4/4 ");
    EXPECT_NEAR(*run.pick(3, 1).time, onsetTime(3) + interval, 1e-12);
    // The same trace index in the first record must keep its onset time, which shows that the move
    // went to the shown record alone.
    EXPECT_NEAR(*run.pick(3, 0).time, onsetTime(3), 1e-12);
}

TEST(GatherView, ALongFileNameGivesWayToTheFlags) {
    GatherShape named;
    // With its 94 characters the name alone is longer than a row, so it has to be cut whatever
    // else the row holds.
    named.file = "/data/" + std::string(90, 'x') + ".dat";
    // The keys turn on every flag: j makes the picks changed, each + adds 3 dB and a switches AGC
    // on.
    const ViewRun run("j++a", {syntheticRecord(named)});
    const std::string row = run.row(1);
    // Trailing spaces are trimmed, so 80 characters mean that the flags end in the last column.
    EXPECT_EQ(row.size(), 80u) << row;
    EXPECT_TRUE(row.ends_with("  gain +6 dB  AGC  changed")) << row;
    EXPECT_TRUE(row.starts_with("record 1/1 xxx")) << row;
    EXPECT_NE(row.find("...  shot at -2.50 m"), std::string::npos) << row;
}

TEST(GatherView, MissingPicksAreTracesWithoutAPick) {
    // An empty list passed as the picks is not the same as none passed: left out, ViewRun would
    // fill in a pick at every onset.
    const ViewRun run("", {}, std::vector<GatherPicks>{});
    EXPECT_EQ(run.row(2), "trace 1/12 channel 1 at 0.00 m  no pick");
    // The view gives the record an entry for each of its 12 traces although it was handed none.
    EXPECT_EQ(run.outcome.picks[0].size(), 12u);
}

// Keys as a terminal gives them, cursor keys among them.
class KeyList : public KeySource {
  public:
    explicit KeyList(std::vector<Key> keys) : keys_(std::move(keys)) {}
    Key nextKey() override {
        // Thrown when the list is used up. The test below still gets its outcome, so the view ends
        // on this and doesn't let it through to the caller.
        if (at_ >= keys_.size()) throw KeysExhausted{};
        return keys_[at_++];
    }

  private:
    std::vector<Key> keys_;
    std::size_t at_ = 0;
};

TEST(GatherView, CursorKeysMoveAsTheirLettersDo) {
    const auto cursor = [](Key::Cursor which) { return Key{Key::Kind::other, '\0', which}; };
    // Right, right, left ends on trace index 1; down, down, up leaves its pick one sample late;
    // page down goes to the second record. The last key has no cursor meaning and must change
    // nothing.
    KeyList keys({cursor(Key::Cursor::right), cursor(Key::Cursor::right), cursor(Key::Cursor::left),
                  cursor(Key::Cursor::down), cursor(Key::Cursor::down), cursor(Key::Cursor::up),
                  cursor(Key::Cursor::pageDown), Key{Key::Kind::other, '\0', Key::Cursor::none}});
    NoDisplay display;
    Console console(keys, display);
    const std::vector<ShotRecord> records{syntheticRecord({}), syntheticRecord({})};
    // The save refers to a temporary SavingRig, which lives until the end of this full expression
    // and so for the whole run of the view.
    const GatherViewOutcome outcome = showGatherView(
        console, records, {onsetPicks(records[0]), onsetPicks(records[1])}, SavingRig().saving());
    EXPECT_NEAR(*outcome.picks[0][1].time, onsetTime(1) + interval, 1e-12);
    EXPECT_EQ(graphicsRow(console, 1).substr(0, 10), "record 2/2");
    EXPECT_EQ(graphicsRow(console, 2).substr(0, 10), "trace 2/12");
}

// Three records that leave the view little to work with: one with no traces, one whose traces have
// no samples, and one with a sample interval of 0. The main demand is that each key returns at
// all.
TEST(GatherView, RecordsWithoutTracesOrSamplesTakeEveryKey) {
    ShotRecord empty;
    empty.file = "empty.dat";
    empty.sampleInterval = 0.0005;
    ShotRecord silent = syntheticRecord({});
    for (Trace& trace : silent.traces) trace.samples.clear();
    ShotRecord unsampled = syntheticRecord({});
    unsampled.sampleInterval = 0.0;
    // The first sequence works on the record without traces, the second steps with n to the one
    // without samples, and the third with nn to the one without an interval.
    for (const std::string keys : {"jJkKodrs+-azZlhn", "njJodrlzZ", "nnjJodrzZaq"}) {
        const ViewRun run(keys, {empty, silent, unsampled}, std::vector<GatherPicks>{});
        EXPECT_EQ(run.outcome.picks.size(), 3u) << keys;
    }
    const ViewRun first("", {empty, silent}, std::vector<GatherPicks>{});
    EXPECT_EQ(first.row(2), "no traces");
    ScriptedConsole none("q");
    // With no records at all the view must still take a key and quit.
    EXPECT_EQ(showGatherView(none.console, {}, {}, SavingRig().saving()).end, ViewEnd::quit);
}

TEST(GatherView, HelpRowsListTheKeys) {
    const ViewRun run("");
    // Only the start of the row is compared, so keys listed later in it can change freely.
    EXPECT_EQ(run.row(24).substr(0, 20), "h/l or arrows trace ");
    EXPECT_NE(run.row(25).find("s save  q quit"), std::string::npos);
}

}  // namespace
}  // namespace quentaro::testing
