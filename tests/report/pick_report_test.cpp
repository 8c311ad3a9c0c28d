// The pick command's report: a record's heading as it was read, its notes, the counts of each
// kind of pick, and one line per trace, its reason where it has no time of its own.
#include "report/pick_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quentaro {
namespace {

// One record with four traces takes a pick of each state, so a single expected text covers every
// form of trace line. GatherPicks holds one pick per trace, in the order of the traces.
TEST(PickReport, EachRecordAsReadWithALinePerTrace) {
    ShotRecord record;
    record.file = "shot.dat";
    record.format = "SEG-2, big-endian";
    record.sampleInterval = 0.0005;
    record.firstSampleTime = -0.01;
    record.sourceGiven = true;
    record.source.x = -2.5;
    // The second note contains a raw escape byte. The report must print it as the four characters
    // \x1b, so that text read from a shot file cannot recolour the terminal.
    record.notes = {"acquired 04/JAN/2027", "note: \x1b[31mRED"};
    record.oddities = {"revision 2, read as revision 1"};
    for (int channel = 1; channel <= 4; ++channel) {
        Trace trace;
        trace.channel = channel;
        trace.receiver.x = 5.0 * (channel - 1);
        // Channel 4 has x = 15 but no given position, so its column must show a dash and not
        // 15.00.
        trace.receiverGiven = channel != 4;
        // Uneven lengths, 300 against 200, make the heading say "up to 300 samples".
        trace.samples.resize(channel == 2 ? 300 : 200);
        record.traces.push_back(trace);
    }
    // Times and errors are in seconds here and in milliseconds in the report: 0.00725 becomes
    // 7.25. A pick taken from the trend still counts among the "2 of 4 traces picked".
    const GatherPicks picks{{PickState::picked, 0.00725, 0.0003, ""},
                            {PickState::fromTrend, 0.02, 0.004, "onset lost in noise"},
                            {PickState::dead, std::nullopt, 0.0, "no signal"},
                            {PickState::leftOut, std::nullopt, 0.0, "no clear onset"}};
    EXPECT_EQ(pickReportText({record}, {picks}),
              "shot.dat: SEG-2, big-endian; source at -2.50 m\n"
              "  4 traces of up to 300 samples, 0.500 ms apart, the first at -10.000 ms\n"
              "  acquired 04/JAN/2027\n"
              "  note: \\x1b[31mRED\n"
              "  2 of 4 traces picked (1 from the neighbours' trend), 1 dead, 1 left out\n"
              "  channel     x (m) time (ms) err (ms)  state\n"
              "        1      0.00      7.25     0.30  picked\n"
              "        2      5.00     20.00     4.00  from the trend: onset lost in noise\n"
              "        3     10.00         -        -  dead: no signal\n"
              "        4         -         -        -  left out: no clear onset\n");
    const std::string two = pickReportText({record, record}, {picks, picks});
    EXPECT_EQ(two, pickReportText({record}, {picks}) + "\n" + pickReportText({record}, {picks}));
    std::ostringstream errors;
    // Oddities go to the error stream alone; the report text expected above does not contain them.
    tellOddities(record, errors);
    EXPECT_EQ(errors.str(), "quentaro pick: shot.dat: revision 2, read as revision 1\n");
}

}  // namespace
}  // namespace quentaro
