// Sums about the means, which keeps the slope exact for points far from x = 0.
#include "depths/straight_line.h"

#include <cmath>

namespace quentaro {

// Takes the means in one pass, the sums about them in a second and the residuals in a third, which
// needs the finished slope and intercept. The size of x sets n, so y must be at least as long.
StraightLine straightLineThrough(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = x.size();
    StraightLine line;
    if (n == 0) return line;
    double meanX = 0.0;
    double meanY = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        meanX += x[i];
        meanY += y[i];
    }
    meanX /= static_cast<double>(n);
    meanY /= static_cast<double>(n);
    double sxx = 0.0;
    double sxy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (x[i] - meanX) * (x[i] - meanX);
        sxy += (x[i] - meanX) * (y[i] - meanY);
    }
    line.slope = sxx > 0.0 ? sxy / sxx : 0.0;
    line.intercept = meanY - line.slope * meanX;
    // With two points n - 2 would be 0, so scatter and slopeError keep their 0, which there means
    // unmeasured.
    if (n > 2) {
        double squares = 0.0;
        for (std::size_t i = 0; i < n; ++i) squares += std::pow(y[i] - line.at(x[i]), 2);
        line.scatter = std::sqrt(squares / static_cast<double>(n - 2));
        line.slopeError = sxx > 0.0 ? line.scatter / std::sqrt(sxx) : 0.0;
    }
    return line;
}

}  // namespace quentaro
