// Non-finite samples show as zero and take no part in the scale.
#include "gatherview/trace_amplitudes.h"

#include <algorithm>
#include <cmath>

namespace quentaro {

std::vector<float> shownAmplitudes(const std::vector<float>& samples, SampleSpan span, float gain) {
    // The end is cut to the trace, then the start to that end, so a span beyond the last sample
    // gives an empty result.
    const std::size_t end = std::min(span.end, samples.size());
    const std::size_t first = std::min(span.first, end);
    std::vector<float> shown(samples.begin() + static_cast<std::ptrdiff_t>(first),
                             samples.begin() + static_cast<std::ptrdiff_t>(end));
    float largest = 0.0f;
    for (const float value : shown)
        if (std::isfinite(value)) largest = std::max(largest, std::fabs(value));
    // With a gain of 1, samples 2, -4 and 1 become 0.5, -1 and 0.25; a higher gain takes values
    // beyond one.
    for (float& value : shown)
        value = largest > 0.0f && std::isfinite(value) ? value / largest * gain : 0.0f;
    return shown;
}

float gainOfSteps(int steps) {
    return std::pow(2.0f, static_cast<float>(steps) / 2.0f);
}

}  // namespace quentaro
