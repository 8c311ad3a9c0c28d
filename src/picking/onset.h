// The onset of a wave in one trace, in sample indices: windowed energies from prefix sums, the
// first rise of the energy after a quiet stretch, Akaike's criterion for the sample where the
// trace changes from noise to signal, and the signal-to-noise ratio around an onset.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace quentaro {

class TraceEnergy {
  public:
    explicit TraceEnergy(const std::vector<float>& samples);
    std::size_t size() const { return squares_.size() - 1; }
    // Sums over [from, to); to is clipped to the trace.
    double squares(std::size_t from, std::size_t to) const;
    double values(std::size_t from, std::size_t to) const;
    // The mean square over [from, to), 0 where it is empty.
    double meanSquare(std::size_t from, std::size_t to) const;
    // The first sample that is not 0 (leading zeros are padding, not a quiet ground).
    std::size_t firstLive() const { return firstLive_; }

  private:
    std::vector<double> squares_;
    std::vector<double> values_;
    std::size_t firstLive_ = 0;
};

// The first sample from `start` where the mean square of the `window` samples from it exceeds
// `ratio` times that of the samples before it (one to eight windows back).
std::optional<std::size_t> firstEnergyRise(const TraceEnergy& energy, std::size_t start,
                                           std::size_t window, double ratio);

// The split of [from, to) into two parts of least variance in Akaike's measure: the first
// sample of the second part. `to` is clipped to the trace; [from, to) holds four samples or more.
std::size_t akaikeOnset(const TraceEnergy& energy, std::size_t from, std::size_t to);

// RMS of the `window` samples from `onset` over the RMS of up to four windows before it, less
// where fewer than a window's samples stand before it.
double onsetSignalToNoise(const TraceEnergy& energy, std::size_t onset, std::size_t window);

// How much the strongest window of the trace stands above its typical window: about 3 for
// noise alone, far more where a wave arrives.
double energyContrast(const TraceEnergy& energy, std::size_t window);

}  // namespace quentaro
