// The picker on synthetic gathers whose first breaks are known from the formulas of a
// two-layer refraction: accuracy under noise, and what the gather does for the traces a
// single-trace picker gets wrong (dead, reversed, late, drowned in noise).
#include "picking/gather_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "support/synthetic_gather.h"

namespace quentaro {
namespace {

using testing::GatherModel;

double offsetOf(const ShotRecord& record, std::size_t trace) {
    return record.traces[trace].receiver.x - record.source.x;
}

int samplesOff(const ShotRecord& record, const GatherModel& model, const GatherPicks& picks,
               std::size_t trace) {
    if (!picks[trace].time) return 1000000;
    const double onset = testing::firstArrival(model, offsetOf(record, trace));
    return static_cast<int>(std::lround(std::fabs(*picks[trace].time - onset) / model.interval));
}

// The share of picks within two samples of their onsets over 12 gathers (288 traces, the
// source off either end, in the middle and beyond the spread) at a noise of `noise` times the
// first break's peak (RMS).
double shareWithinTwoSamples(double noise) {
    int within = 0, total = 0;
    const double sources[] = {-2.5, 57.5, 117.5, -20.0};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        GatherModel model;
        model.seed = seed;
        model.noise = noise;
        model.sourceX = sources[seed % 4];
        const ShotRecord record = testing::syntheticGather(model);
        const GatherPicks picks = pickGather(record);
        EXPECT_EQ(picks.size(), record.traces.size());
        for (std::size_t trace = 0; trace < picks.size(); ++trace, ++total)
            if (samplesOff(record, model, picks, trace) <= 2) ++within;
    }
    return static_cast<double>(within) / total;
}

TEST(GatherPicker, NinetyFivePercentOfNoisyPicksLieWithinTwoSamples) {
    EXPECT_GE(shareWithinTwoSamples(0.1), 0.95);
    // Twice the noise, the first breaks of the far traces barely above it.
    EXPECT_GE(shareWithinTwoSamples(0.2), 0.90);
}

// The traces a single-trace picker gets wrong, each in a gather of its own: the gather keeps
// them apart from the rest and the rest as they were.
TEST(GatherPicker, TheGatherSettlesTheTracesThatTheirOwnOnsetMisleads) {
    GatherModel model;
    model.seed = 7;
    const ShotRecord clean = testing::syntheticGather(model);
    const struct {
        const char* name;
        void (*spoil)(Trace&);
        PickState state;
        int within;  // samples of the true onset, for a state with a time
    } cases[] = {
        {"dead, all zeros", [](Trace& t) { std::fill(t.samples.begin(), t.samples.end(), 0.0f); },
         PickState::dead, 0},
        {"dead, noise alone",
         [](Trace& t) {
             for (std::size_t i = 0; i < t.samples.size(); ++i)
                 t.samples[i] =
                     0.01f * static_cast<float>(std::sin(0.7 * static_cast<double>(i * i)));
         },
         PickState::dead, 0},
        {"polarity reversed",
         [](Trace& t) {
             for (float& v : t.samples) v = -v;
         },
         PickState::picked, 2},
        {"started late",
         [](Trace& t) { std::fill(t.samples.begin(), t.samples.begin() + 30, 0.0f); },
         PickState::picked, 2},
        {"a constant offset",
         [](Trace& t) {
             for (float& v : t.samples) v += 5.0f;
         },
         PickState::picked, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShotRecord record = clean;
        c.spoil(record.traces[9]);
        const GatherPicks picks = pickGather(record);
        EXPECT_EQ(picks[9].state, c.state) << picks[9].reason;
        if (c.state == PickState::dead)
            EXPECT_FALSE(picks[9].time);
        else
            EXPECT_LE(samplesOff(record, model, picks, 9), c.within);
        for (std::size_t trace = 0; trace < picks.size(); ++trace)
            if (trace != 9) {
                EXPECT_LE(samplesOff(record, model, picks, trace), 2) << trace;
            }
    }
}

// A trace whose onset is drowned (noise a third of its first break, the later waves still
// standing out) takes the neighbours' trend, never a time of its noise or of a later wave; its
// uncertainty says so.
TEST(GatherPicker, ADrownedOnsetTakesTheNeighboursTrend) {
    GatherModel model;
    model.seed = 3;
    ShotRecord record = testing::syntheticGather(model);
    std::uint32_t state = 12345;
    for (float& v : record.traces[12].samples) {
        state = state * 1664525u + 1013904223u;
        v += 0.02f * (static_cast<float>(state >> 8) / 16777216.0f - 0.5f);
    }
    const GatherPicks picks = pickGather(record);
    ASSERT_TRUE(picks[12].time) << picks[12].reason;
    EXPECT_EQ(picks[12].state, PickState::fromTrend);
    // The two neighbours' times at its place, by the straight line between them.
    const double expected = 0.5 * (*picks[11].time + *picks[13].time);
    EXPECT_NEAR(*picks[12].time, expected, 1e-9);
    EXPECT_GT(picks[12].uncertainty, picks[11].uncertainty);
    EXPECT_GT(picks[11].uncertainty, 0.0);
}

TEST(GatherPicker, WithoutPositionsTheTraceOrderStandsForThem) {
    GatherModel model;
    model.seed = 5;
    ShotRecord record = testing::syntheticGather(model);
    record.sourceGiven = false;
    for (Trace& trace : record.traces) trace.receiverGiven = false;
    const GatherPicks picks = pickGather(record);
    for (std::size_t trace = 0; trace < picks.size(); ++trace)
        EXPECT_LE(samplesOff(record, model, picks, trace), 2) << trace;
}

TEST(GatherPicker, AnEmptyRecordHasNoPicks) {
    EXPECT_TRUE(pickGather(ShotRecord{}).empty());
    ShotRecord record;
    record.sampleInterval = 0.001;
    record.traces.resize(2);
    const GatherPicks picks = pickGather(record);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].state, PickState::dead);
}

}  // namespace
}  // namespace quentaro
