// Shot gathers made for the tests of the picker: the first arrivals of a two-layer ground
// (direct wave, then the head wave), a 100 Hz wavelet that starts at its onset, a slower and
// stronger ground roll behind it, and Gaussian noise scaled to each trace's first break.
#pragma once

#include <cstdint>
#include <vector>

#include "records/shot_record.h"

namespace quentaro::testing {

struct GatherModel {
    int traces = 24;
    double spacing = 5.0;      // m
    double sourceX = -2.5;     // m; receivers from 0
    double interval = 0.0005;  // s
    int samples = 1000;
    double topVelocity = 400.0;  // m/s
    double lowerVelocity = 2000.0;
    double depth = 8.0;           // m
    double frequency = 100.0;     // Hz
    double noise = 0.1;           // RMS, as a fraction of the first break's peak
    double groundRoll = 3.0;      // peak, as a multiple of the first break's
    double rollVelocity = 150.0;  // m/s
    std::uint32_t seed = 1;
};

// The first-arrival time at a receiver `offset` metres from the source, by the formulas of a
// two-layer refraction, independent of the picker.
double firstArrival(const GatherModel& model, double offset);

// The record, each trace's onset at firstArrival; positions and sample interval set.
ShotRecord syntheticGather(const GatherModel& model);

// The wavelet's largest amplitude, for scaling noise.
double waveletPeak(double frequency);

}  // namespace quentaro::testing
