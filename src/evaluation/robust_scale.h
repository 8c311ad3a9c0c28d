// The robust measures of a misfit that the fit and the depths share: the scale of residuals that
// a few wild picks do not move, and the scales of the robust losses that both solve with.
#pragma once

#include <vector>

namespace quentaro {

// The Huber stage's scale, in ms: residuals of 1 ms are the usual noise of picks.
constexpr double huberScale = 1.0;

// The scale of the Cauchy loss per unit of noise: 95 % efficiency for Gaussian noise. A pick
// whose residual exceeds it has less than half the weight of a pick on the model.
constexpr double cauchyPerNoise = 2.385;

// 1.4826 times the median magnitude: the standard deviation of Gaussian residuals, untouched
// by a few wild ones. 0 for no residuals.
double robustScaleOf(std::vector<double> residuals);

}  // namespace quentaro
