// The energy ratio from the trace's running sums of squares; a peak counts as an onset when it
// reaches half the highest ratio of the searched stretch, so that noise's small peaks are passed
// over.
#include "gatherview/nearest_onset.h"

#include <algorithm>

#include "picking/onset.h"

namespace quentaro {
namespace {

constexpr double peakShare = 0.5;
// The noise before a sample is measured over this many windows.
constexpr std::size_t noiseWindows = 4;

// The mean energy of `window` samples from `at` over that of the longer stretch before it,
// long enough for the noise's level to be known well. The floor keeps a silent lead-in from
// making every ratio infinite.
double energyRatio(const TraceEnergy& energy, std::size_t at, std::size_t window, double floor) {
    const std::size_t from = at > window * noiseWindows ? at - window * noiseWindows : 0;
    return (energy.meanSquare(at, at + window) + floor) / (energy.meanSquare(from, at) + floor);
}

// A peak rules the window around it: the ratio climbs towards an onset through many small
// local maxima, which the onset itself outranks.
bool highestAround(const std::vector<double>& ratios, std::size_t at, std::size_t window) {
    const std::size_t from = at > window ? at - window : 0;
    const std::size_t to = std::min(ratios.size() - 1, at + window);
    for (std::size_t other = from; other <= to; ++other)
        if (ratios[other] > ratios[at] || (ratios[other] == ratios[at] && other < at)) return false;
    return true;
}

}  // namespace

std::optional<std::size_t> nearestOnset(const std::vector<float>& samples, OnsetSearch search) {
    if (samples.size() < 3) return std::nullopt;
    const TraceEnergy energy(samples);
    const std::size_t count = samples.size();
    const std::size_t window = std::max<std::size_t>(search.window, 2);
    // Far below any real signal's mean energy, and above zero.
    const double floor = energy.meanSquare(0, count) * 1e-6;
    if (!(floor > 0.0)) return std::nullopt;
    const std::size_t near = std::min(search.near, count - 1);
    const std::size_t first = near > search.reach ? near - search.reach : 1;
    const std::size_t last = std::min(count - 2, near + search.reach);
    if (first > last) return std::nullopt;
    std::vector<double> ratios(last - first + 1);
    for (std::size_t at = first; at <= last; ++at)
        ratios[at - first] = energyRatio(energy, at, window, floor);
    const double highest = *std::max_element(ratios.begin(), ratios.end());
    std::optional<std::size_t> best;
    for (std::size_t at = first; at <= last; ++at) {
        const double ratio = ratios[at - first];
        if (ratio < peakShare * highest || !highestAround(ratios, at - first, window)) continue;
        const auto distance = [&](std::size_t sample) {
            return sample > near ? sample - near : near - sample;
        };
        if (!best || distance(at) < distance(*best)) best = at;
    }
    return best;
}

}  // namespace quentaro
