// The AGC as a running sum of squares, so that its cost does not grow with its window.
#include "gatherview/trace_amplitudes.h"

#include <algorithm>
#include <cmath>

namespace quentaro {

std::vector<double> runningSquareSums(const std::vector<float>& samples) {
    std::vector<double> sums(samples.size() + 1, 0.0);
    for (std::size_t at = 0; at < samples.size(); ++at) {
        const double value = samples[at];
        sums[at + 1] = sums[at] + value * value;
    }
    return sums;
}

std::vector<float> automaticGainControl(const std::vector<float>& samples,
                                        std::size_t windowSamples) {
    const std::size_t count = samples.size();
    const std::size_t half = std::max<std::size_t>(windowSamples / 2, 1);
    const std::vector<double> squares = runningSquareSums(samples);
    std::vector<float> balanced(count, 0.0f);
    for (std::size_t at = 0; at < count; ++at) {
        const std::size_t from = at > half ? at - half : 0;
        const std::size_t to = std::min(count, at + half + 1);
        const double mean = (squares[to] - squares[from]) / static_cast<double>(to - from);
        if (mean > 0.0) balanced[at] = static_cast<float>(double{samples[at]} / std::sqrt(mean));
    }
    return balanced;
}

std::vector<float> shownAmplitudes(const std::vector<float>& samples, SampleSpan span, float gain) {
    const std::size_t end = std::min(span.end, samples.size());
    const std::size_t first = std::min(span.first, end);
    std::vector<float> shown(samples.begin() + static_cast<std::ptrdiff_t>(first),
                             samples.begin() + static_cast<std::ptrdiff_t>(end));
    float largest = 0.0f;
    for (const float value : shown)
        if (std::isfinite(value)) largest = std::max(largest, std::fabs(value));
    for (float& value : shown)
        value = largest > 0.0f && std::isfinite(value) ? value / largest * gain : 0.0f;
    return shown;
}

float gainOfSteps(int steps) {
    return std::pow(2.0f, static_cast<float>(steps) / 2.0f);
}

}  // namespace quentaro
