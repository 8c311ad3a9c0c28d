// The filters a user applies to traces before picking or viewing them: the removal of the mean,
// a zero-phase Butterworth band-pass, and automatic gain control. Pure functions of samples.
#pragma once

#include <vector>

namespace quentaro {

// The samples less their mean.
std::vector<float> withoutMean(const std::vector<float>& samples);

struct BandPass {
    double low = 0.0;   // Hz; 0 for none (a low-pass)
    double high = 0.0;  // Hz; 0 for none (a high-pass)
};

// Second-order Butterworth sections run forwards and backwards, so that no onset moves; a
// corner at or above the Nyquist frequency is left out. `interval` in seconds.
std::vector<float> bandPassed(const std::vector<float>& samples, double interval, BandPass band);

// Each sample divided by the RMS of the samples within `window` seconds around it: weak first
// breaks and strong later waves shown alike. Silent stretches stay silent.
std::vector<float> withGainControl(const std::vector<float>& samples, double interval,
                                   double window);

}  // namespace quentaro
