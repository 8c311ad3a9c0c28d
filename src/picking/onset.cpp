// Every measure is a difference of prefix sums, so a trace of any length costs one pass to
// prepare and constant time per window.
#include "picking/onset.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quentaro {

// Entry i holds the sum over the first i samples, hence one entry more than samples: 0, 0, 3, -1
// gives squares 0, 0, 0, 9, 10, and the squares over [2, 4) are 10 - 0. A trace of zeros alone
// keeps `firstLive_` at its size.
TraceEnergy::TraceEnergy(const std::vector<float>& samples)
    : squares_(samples.size() + 1, 0.0), values_(samples.size() + 1, 0.0) {
    firstLive_ = samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto value = static_cast<double>(samples[i]);
        squares_[i + 1] = squares_[i] + value * value;
        values_[i + 1] = values_[i] + value;
        if (value != 0.0 && firstLive_ == samples.size()) firstLive_ = i;
    }
}

double TraceEnergy::squares(std::size_t from, std::size_t to) const {
    to = std::min(to, size());
    return from < to ? squares_[to] - squares_[from] : 0.0;
}

double TraceEnergy::values(std::size_t from, std::size_t to) const {
    to = std::min(to, size());
    return from < to ? values_[to] - values_[from] : 0.0;
}

double TraceEnergy::meanSquare(std::size_t from, std::size_t to) const {
    // Clipped before the division, so a window running past the end is averaged over the samples
    // it really has.
    to = std::min(to, size());
    return from < to ? squares(from, to) / static_cast<double>(to - from) : 0.0;
}

std::optional<std::size_t> firstEnergyRise(const TraceEnergy& energy, std::size_t start,
                                           std::size_t window, double ratio) {
    // A floor far below any recorded noise keeps a stretch of exact zeros from dividing by 0.
    const double floor =
        1e-12 * energy.meanSquare(0, energy.size()) + std::numeric_limits<double>::min();
    // A quiet stretch shorter than a window is too few samples to tell noise from a lull.
    for (std::size_t i = start + window; i + window <= energy.size(); ++i) {
        // With start 0 and window 8, i = 8 is compared with [0, 8) and i = 100 with [36, 100). The
        // index returned can precede the wave by up to window - 1 samples: over noise of mean
        // square 1, a lone sample of 7 at i + 7 already gives (7 + 49) / 8 = 7, above a ratio of
        // 6.
        const std::size_t from = i - std::min(i - start, 8 * window);
        if (energy.meanSquare(i, i + window) > ratio * (energy.meanSquare(from, i) + floor))
            return i;
    }
    return std::nullopt;
}

std::size_t akaikeOnset(const TraceEnergy& energy, std::size_t from, std::size_t to) {
    to = std::min(to, energy.size());
    const double floor = 1e-12 * energy.meanSquare(from, to) + std::numeric_limits<double>::min();
    const auto variance = [&](std::size_t a, std::size_t b) {
        const double count = static_cast<double>(b - a);
        const double mean = energy.values(a, b) / count;
        // Rounding can take the difference slightly below 0; the clamp and the floor keep the
        // logarithm finite.
        return std::max(0.0, energy.squares(a, b) / count - mean * mean) + floor;
    };
    std::size_t best = from + 2;
    double bestValue = std::numeric_limits<double>::infinity();
    // Each part keeps at least two samples, as one alone has no variance. For four zero-mean
    // samples of variance 1 and then four of 100, the split at 4 scores 4 ln 1 + 4 ln 100 = 18.4,
    // the split at 2 about 25.2. Ties keep the earlier split.
    for (std::size_t split = from + 2; split + 2 <= to; ++split) {
        const double before = static_cast<double>(split - from);
        const double after = static_cast<double>(to - split);
        const double value =
            before * std::log(variance(from, split)) + after * std::log(variance(split, to));
        if (value < bestValue) {
            bestValue = value;
            best = split;
        }
    }
    return best;
}

double onsetSignalToNoise(const TraceEnergy& energy, std::size_t onset, std::size_t window) {
    // The smaller of the two keeps the unsigned subtraction below from wrapping when the onset
    // lies in the leading zeros.
    const std::size_t live = std::min(onset, energy.firstLive());
    const std::size_t from = onset - std::min(onset - live, 4 * window);
    const double noise = energy.meanSquare(from, onset);
    const double signal = energy.meanSquare(onset, onset + window);
    if (noise <= 0.0) return signal > 0.0 && onset >= live + window ? 1e6 : 0.0;
    // Noise measured over fewer samples than a window may be a lull: the ratio counts less.
    const double weight =
        std::min(1.0, static_cast<double>(onset - from) / static_cast<double>(window));
    // Four samples before the onset with a window of 8 weigh 0.5, so a signal of 100 times the
    // noise energy counts as 5, not 10.
    return std::min(1e6, weight * std::sqrt(signal / noise));
}

double energyContrast(const TraceEnergy& energy, std::size_t window) {
    std::vector<double> windows;
    // The windows do not overlap, and a remainder shorter than one is ignored. `window` must not
    // be 0, as the loop advances by it; the picker passes at least 8.
    for (std::size_t from = energy.firstLive(); from + window <= energy.size(); from += window)
        windows.push_back(energy.meanSquare(from, from + window));
    if (windows.empty()) return 0.0;
    const auto middle = windows.begin() + static_cast<std::ptrdiff_t>(windows.size() / 2);
    std::nth_element(windows.begin(), middle, windows.end());
    // The upper median, which a few strong windows hardly move: 1, 2, 1, 40 gives 2 and a contrast
    // of 20.
    const double typical = *middle;
    const double strongest = *std::max_element(windows.begin(), windows.end());
    if (strongest <= 0.0) return 0.0;
    return typical > 0.0 ? std::min(1e12, strongest / typical) : 1e12;
}

}  // namespace quentaro
