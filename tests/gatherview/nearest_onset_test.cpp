// The onset key's search on noisy synthetic traces whose onsets are known by construction.
#include "gatherview/nearest_onset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gatherview/gather_fixture.h"

namespace quentaro::testing {
namespace {

// One trace of the synthetic record, a start for the search and the noise to search in.
struct OnsetCase {
    std::size_t trace;
    int startOffset;  // samples from the true onset where the search starts
    double noiseShare;
};

class NearestOnset : public ::testing::TestWithParam<OnsetCase> {};

// The truth comes from onsetSample, the function that placed the wavelet, and not from another
// picker. Two samples are 1 ms at the fixture's interval.
TEST_P(NearestOnset, FindsTheOnsetWithinTwoSamples) {
    const OnsetCase onsetCase = GetParam();
    GatherShape shape;
    shape.noiseShare = onsetCase.noiseShare;
    const ShotRecord record = syntheticRecord(shape, 11);
    const std::size_t truth = onsetSample(onsetCase.trace);
    // Added as signed numbers because the offset may be negative: trace 5 has its onset at 80, so
    // -15 starts the search at 65. An offset that goes below sample 0 would wrap to a huge index.
    const auto start = static_cast<std::size_t>(static_cast<int>(truth) + onsetCase.startOffset);
    const auto onset = nearestOnset(record.traces[onsetCase.trace].samples, {start, 20, 20});
    ASSERT_TRUE(onset.has_value());
    EXPECT_NEAR(static_cast<double>(*onset), static_cast<double>(truth), 2.0)
        << "trace " << onsetCase.trace << " from " << onsetCase.startOffset;
}

// Starts lie on both sides of the onset, up to 18 samples away, which stays below the 20 passed to
// the search.
INSTANTIATE_TEST_SUITE_P(Starts, NearestOnset,
                         ::testing::Values(OnsetCase{0, 0, 0.1}, OnsetCase{3, 12, 0.1},
                                           OnsetCase{5, -15, 0.1}, OnsetCase{9, 7, 0.1},
                                           OnsetCase{11, -6, 0.05}, OnsetCase{2, 18, 0.0}),
                         [](const ::testing::TestParamInfo<OnsetCase>& param) {
                             // Test names can't hold a minus sign, so the side is a word and the
                             // distance its absolute value, as in trace5frombefore15.
                             return "trace" + std::to_string(param.param.trace) + "from" +
                                    (param.param.startOffset < 0 ? "before" : "after") +
                                    std::to_string(std::abs(param.param.startOffset));
                         });

// Over many noise draws, starts and onsets, as the picks of a gather are checked.
TEST(NearestOnsetStatistics, NineteenInTwentyWithinTwoSamples) {
    int within = 0;
    int total = 0;
    // Ten seeds, 12 traces and 7 offsets make 840 searches. The seeds are fixed, so the count
    // doesn't vary from run to run with the same library.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const ShotRecord record = syntheticRecord({}, seed);
        for (std::size_t trace = 0; trace < record.traces.size(); ++trace)
            for (const int offset : {-15, -8, -3, 0, 4, 9, 15}) {
                const std::size_t truth = onsetSample(trace);
                const auto start = static_cast<std::size_t>(static_cast<int>(truth) + offset);
                const auto onset = nearestOnset(record.traces[trace].samples, {start, 20, 20});
                ++total;
                // The smaller index is taken from the larger because an unsigned difference would
                // wrap below 0. A search that finds nothing counts in the total but not as within.
                if (onset && (*onset > truth ? *onset - truth : truth - *onset) <= 2) ++within;
            }
    }
    // Multiplied out to stay in whole numbers: of 840 searches at least 798 must be within two
    // samples.
    EXPECT_GE(within * 20, total * 19) << within << " of " << total;
}

TEST(NearestOnsetEdges, SilentAndShortTracesHaveNone) {
    // A trace of zeros has no onset, and the search must say so instead of returning its start.
    EXPECT_FALSE(nearestOnset(std::vector<float>(200, 0.0f), {100, 20, 20}).has_value());
    // Two samples are fewer than the 20 on either count passed in, and the empty trace below has
    // none at all.
    EXPECT_FALSE(nearestOnset({1.0f, 2.0f}, {0, 20, 20}).has_value());
    EXPECT_FALSE(nearestOnset({}, {0, 20, 20}).has_value());
}

TEST(NearestOnsetEdges, OfTwoOnsetsTakesTheNearer) {
    // Two equal bursts separated by silence: the search from near the second finds the second.
    std::vector<float> samples(400, 0.0f);
    // Forty samples are 20 ms, two full periods at 100 Hz, so the burst ends close to a zero
    // crossing and not in a jump that could pass for an onset.
    for (std::size_t at = 0; at < 40; ++at) {
        samples[100 + at] = static_cast<float>(wavelet(static_cast<double>(at) * 0.0005));
        samples[250 + at] = samples[100 + at];
    }
    // The start is 10 samples from the burst at 250 and 140 from the one at 100, so a search that
    // preferred the earlier burst would miss the expected value widely.
    const auto onset = nearestOnset(samples, {240, 200, 20});
    ASSERT_TRUE(onset.has_value());
    EXPECT_NEAR(static_cast<double>(*onset), 250.0, 2.0);
}

}  // namespace
}  // namespace quentaro::testing
