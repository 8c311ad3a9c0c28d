// The filters against their textbook responses: the band-pass's gain at each frequency from
// the Butterworth formula of the bilinear transform (run both ways, the gain squared), its
// zero phase, and the gain control's evening of loud and quiet stretches.
#include "picking/trace_filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quentaro {
namespace {

constexpr double interval = 0.0005;

std::vector<float> sine(double frequency, int count, double phase = 0.0) {
    std::vector<float> samples;
    for (int i = 0; i < count; ++i)
        samples.push_back(static_cast<float>(
            std::sin(2.0 * std::numbers::pi * frequency * i * interval + phase)));
    return samples;
}

// A sine's amplitude from its RMS over the middle third, where the filter has settled: the
// samples need not meet its peaks.
double middleAmplitude(const std::vector<float>& samples) {
    double sum = 0.0;
    const std::size_t from = samples.size() / 3, to = 2 * samples.size() / 3;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    return std::sqrt(2.0 * sum / static_cast<double>(to - from));
}

// |H|^2 of a second-order Butterworth after the bilinear transform, prewarped at the corner.
double butterworthPower(double frequency, double corner, bool highPass) {
    const double ratio = std::tan(std::numbers::pi * frequency * interval) /
                         std::tan(std::numbers::pi * corner * interval);
    const double r4 = std::pow(highPass ? 1.0 / ratio : ratio, 4.0);
    return 1.0 / (1.0 + r4);
}

TEST(TraceFilters, TheBandPassGainIsTheButterworthsSquared) {
    const BandPass band{20.0, 200.0};
    for (double frequency : {5.0, 10.0, 20.0, 60.0, 100.0, 200.0, 400.0}) {
        SCOPED_TRACE(frequency);
        const double expected = butterworthPower(frequency, band.low, true) *
                                butterworthPower(frequency, band.high, false);
        const double gain = middleAmplitude(bandPassed(sine(frequency, 8000), interval, band));
        EXPECT_NEAR(gain, expected, 0.01 + 0.02 * expected);
    }
}

TEST(TraceFilters, TheBandPassMovesNoPeak) {
    std::vector<float> pulse(2001, 0.0f);
    for (int i = -40; i <= 40; ++i)
        pulse[static_cast<std::size_t>(1000 + i)] =
            static_cast<float>(std::exp(-0.01 * i * i) * std::cos(0.3 * i));
    const std::vector<float> filtered = bandPassed(pulse, interval, {30.0, 250.0});
    const auto peak = std::max_element(filtered.begin(), filtered.end()) - filtered.begin();
    EXPECT_EQ(peak, 1000);
}

TEST(TraceFilters, AFilterBeyondNyquistIsLeftOutAndTheMeanGoes) {
    const std::vector<float> samples = sine(50.0, 400);
    EXPECT_EQ(bandPassed(samples, interval, {0.0, 5000.0}), samples);
    std::vector<float> shifted = samples;
    for (float& v : shifted) v += 3.0f;
    const std::vector<float> centred = withoutMean(shifted);
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(centred[i], samples[i], 1e-5);
}

TEST(TraceFilters, GainControlEvensLoudAndQuietStretches) {
    std::vector<float> samples = sine(100.0, 4000);
    for (std::size_t i = 0; i < 2000; ++i) samples[i] *= 0.01f;
    std::fill(samples.begin() + 3000, samples.end(), 0.0f);
    const std::vector<float> even = withGainControl(samples, interval, 0.05);
    const auto peakOf = [&](std::size_t from, std::size_t to) {
        double peak = 0.0;
        for (std::size_t i = from; i < to; ++i)
            peak = std::max(peak, std::fabs(static_cast<double>(even[i])));
        return peak;
    };
    EXPECT_NEAR(peakOf(500, 1500), std::sqrt(2.0), 0.05);
    EXPECT_NEAR(peakOf(2200, 2800), std::sqrt(2.0), 0.05);
    EXPECT_EQ(peakOf(3200, 4000), 0.0);
}

}  // namespace
}  // namespace quentaro
