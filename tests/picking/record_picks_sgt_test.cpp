// The .sgt content of picked records, read back by the program's own .sgt reader: positions
// shared by shots and geophones are one sensor, only the states with a time are written, and
// records without positions are refused before anything is written.
#include "picking/record_picks_sgt.h"

#include <gtest/gtest.h>

#include "exchange/sgt_reader.h"
#include "state/program_error.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

// Builds shot records and picks by hand, turns them into .sgt text with sgtOfRecordPicks and
// checks the text, the warnings and the error. The first test also sends the text through readSgt,
// whose sensor indices count from 0 where the text counts from 1. writeRecordPicks puts the same
// text into a file, or throws a FileError and leaves no file when a position is unknown.
ShotRecord recordAt(double source, std::vector<double> receivers) {
    ShotRecord record;
    record.file = "shot.dat";
    record.sampleInterval = 0.00025;
    record.source.x = source;
    record.sourceGiven = true;
    int channel = 1;
    for (double x : receivers) {
        Trace trace;
        trace.channel = channel++;
        trace.receiver.x = x;
        trace.receiverGiven = true;
        record.traces.push_back(trace);
    }
    return record;
}

// The time is in seconds, while the .sgt reader gives milliseconds.
TracePick at(double time, double err, PickState state = PickState::picked) {
    return {state, time, err, ""};
}

TEST(RecordPicksSgt, ReadsBackAsTheSensorsAndPicksOfTheRecords) {
    // Two sources and six receivers fall on four places. The second source stands at x = 10, where
    // both records have a geophone, so it becomes sensor 4 and not a new one.
    std::vector<ShotRecord> records{recordAt(-2.5, {0, 5, 10}), recordAt(10, {0, 5, 10})};
    // The second record has a geophone at x = 5 without this elevation; the shared sensor still
    // gets 101.5.
    records[0].traces[1].receiver.elevation = 101.5;
    std::vector<GatherPicks> picks{
        {at(0.007, 0.0003), at(0.02125, 0.0004, PickState::fromTrend), at(0.0355, 0.0003)},
        {at(0.031, 0.0003), {PickState::dead, std::nullopt, 0, "no signal"}, at(0.0, 0.0002)}};
    // This pick keeps its time of 0.031, so it is the state that must keep it out of the text.
    // With the dead trace gone too, four of the six picks remain.
    picks[1][0].state = PickState::deleted;
    const RecordPicksText written = sgtOfRecordPicks(records, picks);
    ASSERT_FALSE(written.error);
    // The last line, 4 4 0 0.0002, is a geophone at its own source: a time of zero is a valid pick
    // and is written.
    EXPECT_EQ(written.text,
              "4 # shot/geophone points\n#x y\n-2.5 0\n0 0\n5 101.5\n10 0\n"
              "4 # measurements\n#s g t err\n1 2 0.007 0.0003\n1 3 0.02125 0.0004\n"
              "1 4 0.0355 0.0003\n4 4 0 0.0002\n");
    EXPECT_EQ(written.warnings,
              (std::vector<std::string>{"3 of 4 positions have no elevation: written as 0"}));
    const SgtReading back = readSgt(written.text);
    ASSERT_FALSE(back.error);
    EXPECT_TRUE(back.content.warnings.empty());
    EXPECT_EQ(back.content.sensorX, (std::vector<double>{-2.5, 0, 5, 10}));
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(back.content.picks.size(), 4u);
    EXPECT_DOUBLE_EQ(back.content.picks[1].timeMs, 21.25);
    EXPECT_EQ(back.content.picks[3].shot, 3u);
    EXPECT_EQ(back.content.picks[3].geophone, 3u);
}

TEST(RecordPicksSgt, ARepeatedShotKeepsItsFirstPicks) {
    std::vector<ShotRecord> records{recordAt(0, {5}), recordAt(0, {5})};
    records[1].file = "again.dat";
    const RecordPicksText written =
        sgtOfRecordPicks(records, {{at(0.01, 0.001)}, {at(0.02, 0.001)}});
    // Both records have the same source and geophone, so the 0.02 of the second is dropped with a
    // warning, not an error.
    EXPECT_NE(written.text.find("1 # measurements\n#s g t err\n1 2 0.01 0.001\n"),
              std::string::npos);
    EXPECT_EQ(written.warnings,
              (std::vector<std::string>{"again.dat: channel 1 repeats a pick of the same shot and "
                                        "geophone; the first is kept"}));
}

TEST(RecordPicksSgt, UnknownPositionsAreRefusedAndNothingIsWritten) {
    testing::TemporaryDirectory directory("records");
    const auto path = directory.path() / "picks.sgt";
    std::vector<ShotRecord> records{recordAt(0, {5, 10})};
    records[0].traces[1].receiverGiven = false;
    // Channel 2 has a time, so its missing position is the sole ground for the refusal.
    const std::vector<GatherPicks> picks{{at(0.01, 0.001), at(0.02, 0.001)}};
    try {
        writeRecordPicks(path, records, picks);
        // Reached when nothing was thrown; it leaves the test at once.
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "shot.dat: the position of channel 2 is not known (give --receiver-positions); " +
                      path.string() + " is not written");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // Channel 2 is still without a position here, so this also shows that the source is reported
    // first.
    records[0].sourceGiven = false;
    EXPECT_EQ(*sgtOfRecordPicks(records, picks).error,
              "shot.dat: the source's position is not known (give --source-positions)");
    records[0].sourceGiven = true;
    records[0].traces[1].receiverGiven = true;
    writeRecordPicks(path, records, picks);
    EXPECT_EQ(testing::fileText(path), sgtOfRecordPicks(records, picks).text);
}

}  // namespace
}  // namespace quentaro
