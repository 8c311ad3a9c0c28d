// The median of magnitudes: for an even count the mean of the two middle ones.
#include "evaluation/robust_scale.h"

#include <algorithm>
#include <cmath>

namespace quentaro {

double robustScaleOf(std::vector<double> residuals) {
    if (residuals.empty()) return 0.0;
    for (double& r : residuals) r = std::fabs(r);
    const auto middle = residuals.begin() + static_cast<long>(residuals.size() / 2);
    std::nth_element(residuals.begin(), middle, residuals.end());
    double median = *middle;
    if (residuals.size() % 2 == 0)
        median = 0.5 * (median + *std::max_element(residuals.begin(), middle));
    return 1.4826 * median;
}

}  // namespace quentaro
