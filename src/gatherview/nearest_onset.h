// Where a trace's energy starts near a given sample: the snap of the view's onset key. The
// energy ratio of the samples after each sample to those before it peaks where a first break
// begins; of its marked peaks, the one nearest the start wins.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace quentaro {

struct OnsetSearch {
    std::size_t near = 0;    // the sample to start from
    std::size_t reach = 0;   // samples searched on either side
    std::size_t window = 0;  // samples summed before and after, about one period
};

// The sample of the nearest onset, or nothing for a trace without energy there.
std::optional<std::size_t> nearestOnset(const std::vector<float>& samples, OnsetSearch search);

}  // namespace quentaro
