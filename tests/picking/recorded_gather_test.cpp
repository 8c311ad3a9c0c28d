// Synthetic gathers with known first breaks written as an instrument would, in every SEG-2 data
// format and byte order and as SEG-Y: a dead trace, a trace of reversed polarity and one whose
// recording started late (its DELAY later than the others'). Read back and picked, every live
// trace's pick lies within two samples of its onset and the dead trace is named dead.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "picking/gather_picker.h"
#include "records/record_file.h"
#include "support/seg2_builder.h"
#include "support/segy_builder.h"
#include "support/synthetic_gather.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

constexpr std::size_t dead = 5, reversed = 11, late = 17;
constexpr int lateSamples = 40;
// Counts per unit of amplitude: the integer formats hold the gather with room to spare.
constexpr double counts = 20000.0;

testing::GatherModel model() {
    testing::GatherModel m;
    m.seed = 11;
    m.samples = 600;
    return m;
}

std::vector<double> recorded(const Trace& trace, std::size_t index) {
    std::vector<double> samples;
    for (std::size_t i = index == late ? lateSamples : 0; i < trace.samples.size(); ++i) {
        const double value = static_cast<double>(trace.samples[i]) * counts;
        samples.push_back(index == dead ? 0.0 : index == reversed ? -value : value);
    }
    return samples;
}

std::string seg2Gather(int format, bool big) {
    const ShotRecord gather = testing::syntheticGather(model());
    testing::Seg2Spec spec;
    spec.bigEndian = big;
    spec.fileStrings = {"UNITS METERS"};
    for (std::size_t index = 0; index < gather.traces.size(); ++index) {
        const double delay = index == late ? lateSamples * gather.sampleInterval : 0.0;
        spec.traces.push_back(
            {{"CHANNEL_NUMBER " + std::to_string(index + 1), "DELAY " + std::to_string(delay),
              "DESCALING_FACTOR 0.00005",
              "RECEIVER_LOCATION " + std::to_string(gather.traces[index].receiver.x),
              "SAMPLE_INTERVAL 0.0005", "SOURCE_LOCATION -2.5"},
             recorded(gather.traces[index], index),
             format});
    }
    return testing::buildSeg2(spec);
}

// SEG-Y holds one length for every trace: the late trace is written whole, its delay in its
// header only for the SEG-2 files.
std::string segyGather(int format, bool little) {
    const ShotRecord gather = testing::syntheticGather(model());
    testing::SegySpec spec;
    spec.format = format;
    spec.littleEndian = little;
    for (std::size_t index = 0; index < gather.traces.size(); ++index) {
        std::vector<double> samples = recorded(gather.traces[index], index == late ? 0 : index);
        spec.traces.push_back(
            {static_cast<std::int32_t>(index + 1), -250,
             static_cast<std::int32_t>(std::lround(gather.traces[index].receiver.x * 100)), 0, 0, 0,
             1, samples});
    }
    return testing::buildSegy(spec);
}

void expectPicked(const ShotRecord& record) {
    const testing::GatherModel m = model();
    const GatherPicks picks = pickGather(record);
    ASSERT_EQ(picks.size(), 24u);
    EXPECT_EQ(picks[dead].state, PickState::dead);
    for (std::size_t index = 0; index < picks.size(); ++index) {
        if (index == dead) continue;
        ASSERT_TRUE(picks[index].time) << index << ": " << picks[index].reason;
        const double onset =
            testing::firstArrival(m, record.traces[index].receiver.x - record.source.x);
        EXPECT_LE(std::fabs(*picks[index].time - onset), 2.0 * m.interval) << index;
    }
}

TEST(RecordedGather, EverySeg2FormatAndByteOrderPicksAsItWasMade) {
    for (bool big : {false, true})
        for (int format = 1; format <= 5; ++format) {
            SCOPED_TRACE(std::to_string(format) + (big ? " big" : " little"));
            const ShotRecord record = shotRecordOfSeg2Bytes(seg2Gather(format, big), "g.sg2", {});
            EXPECT_EQ(record.traces[late].samples.size(), 600u);
            expectPicked(record);
        }
}

TEST(RecordedGather, SegyInBothByteOrdersPicksAsItWasMade) {
    testing::TemporaryDirectory directory("records");
    for (bool little : {false, true})
        for (int format : {1, 2, 5}) {
            SCOPED_TRACE(std::to_string(format) + (little ? " little" : " big"));
            const std::string path = directory.file("g.sgy");
            std::ofstream(path, std::ios::binary) << segyGather(format, little);
            expectPicked(readShotRecord(path, {}));
        }
}

}  // namespace
}  // namespace quentaro
