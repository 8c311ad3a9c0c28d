// Shot records made for the view's tests: a 100 Hz wavelet starting at each trace's onset,
// decaying over a few periods, over noise from a fixed seed, and picks at the onsets.
#pragma once

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro::testing {

struct GatherShape {
    std::size_t traceCount = 12;
    std::size_t sampleCount = 400;
    double sampleInterval = 0.0005;
    double firstSampleTime = 0.0;
    double noiseShare = 0.1;  // noise RMS over the wavelet's peak
    std::string file = "shots/1001.dat";
};

// The sample of a trace's onset: later by 8 samples a trace.
inline std::size_t onsetSample(std::size_t trace) {
    return 40 + 8 * trace;
}

// The wavelet's value `seconds` after its onset (0 before it): peak about 1.
inline double wavelet(double seconds) {
    constexpr double frequency = 100.0;
    constexpr double pi = 3.14159265358979323846;
    if (seconds < 0.0) return 0.0;
    return std::sin(2.0 * pi * frequency * seconds) * std::exp(-seconds / 0.02);
}

inline ShotRecord syntheticRecord(const GatherShape& shape, unsigned seed = 7) {
    ShotRecord record;
    record.file = shape.file;
    record.sampleInterval = shape.sampleInterval;
    record.firstSampleTime = shape.firstSampleTime;
    record.source.x = -2.5;
    record.sourceGiven = true;
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, shape.noiseShare);
    for (std::size_t trace = 0; trace < shape.traceCount; ++trace) {
        Trace made;
        made.channel = static_cast<int>(trace + 1);
        made.receiver.x = 5.0 * static_cast<double>(trace);
        made.receiverGiven = true;
        made.samples.resize(shape.sampleCount);
        for (std::size_t at = 0; at < shape.sampleCount; ++at) {
            const double after = static_cast<double>(at) - static_cast<double>(onsetSample(trace));
            made.samples[at] =
                static_cast<float>(wavelet(after * shape.sampleInterval) + noise(random));
        }
        record.traces.push_back(std::move(made));
    }
    return record;
}

// A pick at every trace's onset, 0.5 ms uncertain.
inline GatherPicks onsetPicks(const ShotRecord& record) {
    GatherPicks picks;
    for (std::size_t trace = 0; trace < record.traces.size(); ++trace)
        picks.push_back({PickState::picked, sampleTime(record, onsetSample(trace)), 0.0005, {}});
    return picks;
}

}  // namespace quentaro::testing
