// The pick command on SEG-2 files written for the tests: the report, the .sgt file that reads
// back as the program's other commands read it, the options that place and time the traces,
// and the faults that end the run before anything is written.
#include "app/pick_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/convert_command.h"
#include "app/depths_command.h"
#include "app/fit_command.h"
#include "exchange/pick_source.h"
#include "exchange/sgt_reader.h"
#include "support/command_run.h"
#include "support/seg2_builder.h"
#include "support/synthetic_gather.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using testing::GatherModel;

// The synthetic gather as an instrument would write it: 32-bit floats, one string per header.
std::string seg2Of(const ShotRecord& record, bool positions = true) {
    testing::Seg2Spec spec;
    spec.fileStrings = {"ACQUISITION_DATE 04/JAN/2027", "UNITS METERS"};
    for (const Trace& trace : record.traces) {
        testing::Seg2TraceSpec t;
        t.strings = {"CHANNEL_NUMBER " + std::to_string(trace.channel), "DELAY 0",
                     "SAMPLE_INTERVAL " + std::to_string(record.sampleInterval)};
        // Without the locations the record can be placed only through position files, which one of
        // the tests below depends on.
        if (positions) {
            t.strings.push_back("RECEIVER_LOCATION " + std::to_string(trace.receiver.x));
            t.strings.push_back("SOURCE_LOCATION " + std::to_string(record.source.x));
        }
        // Written even when the locations are left out: 7 is the number that the row in
        // sources.txt is matched by.
        t.strings.push_back("SOURCE_STATION_NUMBER 7");
        t.samples.assign(trace.samples.begin(), trace.samples.end());
        spec.traces.push_back(t);
    }
    return testing::buildSeg2(spec);
}

double valueAfter(const std::string& text, const std::string& key) {
    const auto at = text.find(key);
    // stod reads the number that follows the key and ignores the text after it. A missing key
    // gives -1, which lies outside the tolerance of each caller, so the check fails with the
    // printed report.
    return at == std::string::npos ? -1.0 : std::stod(text.substr(at + key.size()));
}

struct PickFixture : ::testing::Test {
    testing::TemporaryDirectory directory{"records"};
    GatherModel model;
    // The initialiser uses both directory and model, and members are initialised in the order of
    // their declaration, so this one must stay below them.
    std::string record = write("shot.sg2", seg2Of(testing::syntheticGather(model)));

    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(directory.file(name), std::ios::binary) << bytes;
        return directory.file(name);
    }
    testing::CommandRun pick(std::vector<std::string> arguments) {
        return testing::runCommand(&pickCommand, arguments);
    }
};

TEST_F(PickFixture, PicksAreReportedAndWrittenAsSgt) {
    const std::string out = directory.file("picks.sgt");
    const auto run = pick({record, "-o", out});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.out.find("shot.sg2: SEG-2, little-endian; source at -2.50 m\n  24 traces of up "
                           "to 1000 samples, 0.500 ms apart, the first at 0.000 ms\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  acquired 04/JAN/2027\n  24 of 24 traces picked"), std::string::npos);
    const SgtReading back = readSgt(testing::fileText(out));
    ASSERT_FALSE(back.error);
    // An ASSERT, because the loop would pass without checking anything if no picks had been read.
    ASSERT_EQ(back.content.picks.size(), 24u);
    for (const SgtPick& p : back.content.picks) {
        // Picks refer to their shot and geophone by index into one list of sensors, so the offset
        // is the difference of two entries.
        const double offset = back.content.sensorX[p.geophone] - back.content.sensorX[p.shot];
        // firstArrival gives seconds and the file holds milliseconds, hence the factor 1000. The
        // tolerance of 1 ms is two samples of 0.5 ms.
        EXPECT_NEAR(p.timeMs, 1000.0 * testing::firstArrival(model, offset), 1.0) << offset;
    }
    EXPECT_NE(testing::fileText(out).find("#s g t err\n"), std::string::npos);
}

TEST_F(PickFixture, ABandPassKeepsThePicksOnTheirOnsets) {
    const std::string out = directory.file("picks.sgt");
    ASSERT_EQ(pick({record, "-o", out, "--band-pass", "10:600"}).status, 0);
    const SgtReading back = readSgt(testing::fileText(out));
    ASSERT_EQ(back.content.picks.size(), 24u);
    for (const SgtPick& p : back.content.picks) {
        const double offset = back.content.sensorX[p.geophone] - back.content.sensorX[p.shot];
        // The same tolerance as for the unfiltered record, so filtering may not drag a pick away
        // from its onset.
        EXPECT_NEAR(p.timeMs, 1000.0 * testing::firstArrival(model, offset), 1.0) << offset;
    }
}

TEST_F(PickFixture, TheFirstSampleOptionShiftsEveryPick) {
    const std::string out = directory.file("picks.sgt");
    ASSERT_EQ(pick({record, "-o", out, "--first-sample", "-0.010"}).status, 0);
    const SgtReading back = readSgt(testing::fileText(out));
    const double offset = back.content.sensorX[back.content.picks[0].geophone] -
                          back.content.sensorX[back.content.picks[0].shot];
    // Putting the first sample at -0.010 s makes every time 10 ms earlier: an arrival at 30 ms
    // would be reported at 20 ms.
    EXPECT_NEAR(back.content.picks[0].timeMs, 1000.0 * testing::firstArrival(model, offset) - 10.0,
                1.0);
}

TEST_F(PickFixture, GeometryFilesPlaceRecordsWithoutLocations) {
    const std::string bare = write("bare.sg2", seg2Of(testing::syntheticGather(model), false));
    const std::string out = directory.file("picks.sgt");
    const auto refused = pick({bare, "-o", out});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.errors.find("the source's position is not known (give --source-positions)"),
              std::string::npos)
        << refused.errors;
    // The refusal has to come before the output is opened, so not even an empty file may be left.
    EXPECT_FALSE(std::filesystem::exists(out));
    std::string receivers;
    // The rows run from "1 0 0 101" to "24 115 0 124": the channel number first, x second and the
    // elevation last.
    for (int channel = 1; channel <= 24; ++channel)
        receivers += std::to_string(channel) + " " + std::to_string(5 * (channel - 1)) + " 0 " +
                     std::to_string(100 + channel) + "\n";
    const std::string sources = write("sources.txt", "7 -2.5 0 100\n");
    const std::string geophones = write("receivers.txt", receivers);
    const auto run =
        pick({bare, "-o", out, "--source-positions", sources, "--receiver-positions", geophones});
    ASSERT_EQ(run.status, 0) << run.errors;
    const SgtReading back = readSgt(testing::fileText(out));
    // The 24 receivers and the one source. The source, at -2.5, comes first, and the last receiver
    // has the elevation 100 + 24 = 124.
    ASSERT_EQ(back.content.sensorX.size(), 25u);
    EXPECT_DOUBLE_EQ(back.content.sensorX[0], -2.5);
    EXPECT_DOUBLE_EQ(*back.content.sensorElevation[0], 100.0);
    EXPECT_DOUBLE_EQ(*back.content.sensorElevation[24], 124.0);
}

TEST_F(PickFixture, PicksMadeBeforeAreTakenInsteadOfPicking) {
    const std::string before = directory.file("before.sgt");
    ASSERT_EQ(pick({record, "-o", before}).status, 0);
    const std::string again = directory.file("again.sgt");
    const auto run = pick({record, "--picks", before, "-o", again});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Positions, times and uncertainties come back as they were written.
    EXPECT_EQ(testing::fileText(again), testing::fileText(before));
}

// A shot off each end of the spread, picked and written, is what the other commands take: the
// reversed profile of --picks and convert, the fit and the depths.
TEST_F(PickFixture, WrittenPicksLoadInTheOtherCommands) {
    GatherModel reverse = model;
    // The last geophone stands at 115, so this shot lies 2.5 beyond it, just as the first lies 2.5
    // before the geophone at 0.
    reverse.sourceX = 117.5;
    reverse.seed = 2;
    const std::string second = write("reverse.sg2", seg2Of(testing::syntheticGather(reverse)));
    const std::string out = directory.file("line.sgt");
    ASSERT_EQ(pick({record, second, "-o", out}).status, 0);
    const PickReading profile = readPickSource(out, {});
    ASSERT_FALSE(profile.error) << profile.error->message;
    // The two shots give 48 picks, but the reversed profile pairs them by geophone, so it counts
    // 24.
    EXPECT_EQ(profile.picks.pickCount, 24);
    const auto converted = testing::runCommand(&convertCommand, {out, directory.file("LINE.PTF")});
    EXPECT_EQ(converted.status, 0) << converted.errors;
    const auto fitted = testing::runCommand(&fitCommand, {out, "--layers", "2"});
    EXPECT_EQ(fitted.status, 0) << fitted.errors;
    // The two layers the gathers were made of: 400 m/s over 2000 m/s, the interface 8 m deep.
    EXPECT_NEAR(valueAfter(fitted.out, "V1 = "), 0.4, 0.01) << fitted.out;
    // The report gives velocities in metres per millisecond, so 2000 m/s reads as 2.0 and 400 m/s
    // as 0.4.
    EXPECT_NEAR(valueAfter(fitted.out, "V2 = "), 2.0, 0.05) << fitted.out;
    EXPECT_NEAR(valueAfter(fitted.out, "H1 = at A "), 8.0, 0.2) << fitted.out;
    const auto depths = testing::runCommand(&depthsCommand, {out, "--layers", "2"});
    EXPECT_EQ(depths.status, 0) << depths.errors;
}

TEST_F(PickFixture, FaultsEndTheRunBeforeAnythingIsWritten) {
    const std::string out = directory.file("picks.sgt");
    // The cut keeps the start of the file with its table of trace pointers, but trace 2 would
    // begin at byte 4352. The table starts at byte 32 with four bytes per pointer, so the pointer
    // at fault is the one at byte 36.
    const std::string broken = write("broken.sg2", testing::fileText(record).substr(0, 2000));
    // Each row must end with status 2. In the first one a good record precedes the broken one,
    // which shows that all inputs are read before the output is made.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{record, broken, "-o", out},
         "quentaro: " + broken +
             ": byte 36: trace 2's pointer (byte 4352) lies outside the traces "
             "of the file (2000 bytes)"},
        {{record, "-o", record}, "will not write over the input"},
        {{record, "-o", directory.file("g.png"), "--plot", directory.file("g.png")},
         "two outputs are the same file"},
        {{record, broken, "--plot", directory.file("g.png")}, "--plot draws one record"},
        {{record, "--band-pass", "200:100"}, "--band-pass takes LOW:HIGH"},
        {{record, "--first-sample", "soon"}, "--first-sample takes a time in seconds"},
        {{record, "--graphics", "paper"}, "--graphics takes"},
        {{record, "--receiver-positions", directory.file("none.txt"), "-o", out},
         "none.txt: cannot open"},
        {{record, "--view"}, "--view saves to the file of -o"},
        {{}, "pick needs a record file"},
    };
    for (const auto& c : cases) {
        const auto run = pick(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // The rows share this path, so a file written by one of them would also fail the rows
        // after it.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.message;
    }
    // Checked once after the loop, for the rows that name a plot file.
    EXPECT_FALSE(std::filesystem::exists(directory.file("g.png")));
}

}  // namespace
}  // namespace quentaro
