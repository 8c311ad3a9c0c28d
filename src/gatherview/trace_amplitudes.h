// The amplitudes of a trace as the view draws them: optionally balanced by an automatic gain
// control, scaled so that the largest magnitude in the window is one, then by the user's gain.
#pragma once

#include <cstddef>
#include <vector>

namespace quentaro {

// The AGC's window, in seconds: about two periods of a refraction first break.
constexpr double agcWindowSeconds = 0.02;

// The sums of the squares of the first 0, 1, ... n samples: the energy of any stretch in two
// lookups.
std::vector<double> runningSquareSums(const std::vector<float>& samples);

// Each sample divided by the root mean square of the samples within half `windowSamples` of
// it; samples in a silent stretch stay zero.
std::vector<float> automaticGainControl(const std::vector<float>& samples,
                                        std::size_t windowSamples);

struct SampleSpan {
    std::size_t first = 0;
    std::size_t end = 0;  // one past the last
};

// The samples of `span` divided by their largest magnitude and multiplied by `gain`; an
// all-zero span stays zero.
std::vector<float> shownAmplitudes(const std::vector<float>& samples, SampleSpan span, float gain);

// 2 to the power steps / 2: 3 dB a step.
float gainOfSteps(int steps);

}  // namespace quentaro
