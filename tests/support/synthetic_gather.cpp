// The wavelet is sin(2 pi f t) exp(-t f / 0.6) for t >= 0: zero at its onset, its first peak a
// quarter period later, gone after a few periods. Noise is drawn from a seeded generator, so
// that every run meets the same gathers.
#include "support/synthetic_gather.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace quentaro::testing {

namespace {

double wavelet(double t, double frequency) {
    if (t < 0.0) return 0.0;
    return std::sin(2.0 * std::numbers::pi * frequency * t) * std::exp(-t * frequency / 0.6);
}

}  // namespace

// Scans ten periods in steps of a thousandth of a period. The wavelet depends only on frequency
// times time, so the result is about 0.68 at any frequency.
double waveletPeak(double frequency) {
    double peak = 0.0;
    for (int i = 0; i < 10000; ++i) peak = std::max(peak, wavelet(i * 1e-3 / frequency, frequency));
    return peak;
}

// The top velocity must be below the lower one, or there is no critical angle. With the default
// model the head wave overtakes the direct wave at about 19.6 m.
double firstArrival(const GatherModel& model, double offset) {
    const double x = std::fabs(offset);
    const double direct = x / model.topVelocity;
    const double critical = std::asin(model.topVelocity / model.lowerVelocity);
    const double head =
        x / model.lowerVelocity + 2.0 * model.depth * std::cos(critical) / model.topVelocity;
    const double crossoverReached = 2.0 * model.depth * std::tan(critical);
    // No head wave reaches the surface nearer than this distance, although its formula still
    // yields a time there.
    return x > crossoverReached ? std::min(direct, head) : direct;
}

ShotRecord syntheticGather(const GatherModel& model) {
    ShotRecord record;
    record.file = "synthetic";
    record.sampleInterval = model.interval;
    record.source.x = model.sourceX;
    record.sourceGiven = true;
    std::mt19937 generator(model.seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    // Scaled to the peak before the trace's amplitude is applied, so signal and noise fade
    // together and their ratio is the same at every offset.
    const double noise = model.noise * waveletPeak(model.frequency);
    for (int channel = 1; channel <= model.traces; ++channel) {
        Trace trace;
        trace.channel = channel;
        trace.receiver.x = model.spacing * (channel - 1);
        trace.receiverGiven = true;
        const double offset = trace.receiver.x - model.sourceX;
        const double onset = firstArrival(model, offset);
        // Falls off as one over the offset, held at 1 within a metre so that a receiver at the
        // source does not divide by zero.
        const double amplitude = 1.0 / std::max(1.0, std::fabs(offset));
        const double roll = std::fabs(offset) / model.rollVelocity;
        for (int i = 0; i < model.samples; ++i) {
            const double t = i * model.interval;
            // One draw per sample, trace after trace: changing the loop order or adding a draw
            // changes the gather a seed gives. By default the ground roll starts after the
            // record's 0.5 s at offsets beyond 75 m.
            const double value = wavelet(t - onset, model.frequency) +
                                 model.groundRoll * wavelet(t - roll, 0.4 * model.frequency) +
                                 noise * gauss(generator);
            trace.samples.push_back(static_cast<float>(amplitude * value));
        }
        record.traces.push_back(std::move(trace));
    }
    return record;
}

}  // namespace quentaro::testing
