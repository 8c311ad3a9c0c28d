// The amplitudes of a trace as the view draws them: scaled so that the largest magnitude in the
// window is one, then by the user's gain.
#pragma once

#include <cstddef>
#include <vector>

namespace quentaro {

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
