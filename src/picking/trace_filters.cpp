// The band-pass is a cascade of biquads (bilinear transform with prewarping, Q = 1/sqrt 2 each,
// the second-order Butterworth); running it both ways squares its response and cancels its
// phase. Sums are kept in double: a trace of 16,000 float samples loses nothing to them.
#include "picking/trace_filters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace quentaro {
namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
};

Biquad butterworth(double corner, double interval, bool highPass) {
    const double k = std::tan(std::numbers::pi * corner * interval);
    const double q = std::numbers::sqrt2 / 2.0;
    const double norm = 1.0 / (1.0 + k / q + k * k);
    const double a1 = 2.0 * (k * k - 1.0) * norm;
    const double a2 = (1.0 - k / q + k * k) * norm;
    if (highPass) return {norm, -2.0 * norm, norm, a1, a2};
    return {k * k * norm, 2.0 * k * k * norm, k * k * norm, a1, a2};
}

// A float's range holds every recorded sample, but not always a filter's overshoot of one.
float clampedFloat(double value) {
    constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<float>(std::clamp(value, -largest, largest));
}

std::vector<float> floatsOf(const std::vector<double>& signal) {
    std::vector<float> result;
    result.reserve(signal.size());
    for (double value : signal) result.push_back(clampedFloat(value));
    return result;
}

void runForward(std::vector<double>& signal, const Biquad& f) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& value : signal) {
        const double y = f.b0 * value + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
        x2 = x1;
        x1 = value;
        y2 = y1;
        y1 = y;
        value = y;
    }
}

void runBothWays(std::vector<double>& signal, const Biquad& f) {
    runForward(signal, f);
    std::reverse(signal.begin(), signal.end());
    runForward(signal, f);
    std::reverse(signal.begin(), signal.end());
}

}  // namespace

std::vector<float> withoutMean(const std::vector<float>& samples) {
    if (samples.empty()) return {};
    double sum = 0.0;
    for (float sample : samples) sum += static_cast<double>(sample);
    const double mean = sum / static_cast<double>(samples.size());
    std::vector<double> centred;
    centred.reserve(samples.size());
    for (float sample : samples) centred.push_back(static_cast<double>(sample) - mean);
    return floatsOf(centred);
}

std::vector<float> bandPassed(const std::vector<float>& samples, double interval, BandPass band) {
    const double nyquist = 0.5 / interval;
    std::vector<double> signal(samples.begin(), samples.end());
    if (band.low > 0.0 && band.low < nyquist)
        runBothWays(signal, butterworth(band.low, interval, true));
    if (band.high > 0.0 && band.high < nyquist)
        runBothWays(signal, butterworth(band.high, interval, false));
    return floatsOf(signal);
}

std::vector<float> withGainControl(const std::vector<float>& samples, double interval,
                                   double window) {
    const std::size_t n = samples.size();
    const auto half = static_cast<std::size_t>(std::max(1.0, std::round(0.5 * window / interval)));
    std::vector<double> energy(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        energy[i + 1] =
            energy[i] + static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    double peak = 0.0;
    for (float sample : samples) peak = std::max(peak, std::fabs(static_cast<double>(sample)));
    std::vector<float> result(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = i > half ? i - half : 0;
        const std::size_t to = std::min(n, i + half + 1);
        const double rms = std::sqrt((energy[to] - energy[from]) / static_cast<double>(to - from));
        // A stretch far below the trace's peak is silence, not a weak wave to be raised.
        if (rms > 1e-6 * peak) result[i] = clampedFloat(static_cast<double>(samples[i]) / rms);
    }
    return result;
}

}  // namespace quentaro
