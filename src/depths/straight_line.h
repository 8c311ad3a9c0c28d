// The least-squares straight line through points, with the standard error of its slope and the
// scatter of the points about it: what both the plus-minus method and its checks fit.
#pragma once

#include <cstddef>
#include <vector>

namespace quentaro {

struct StraightLine {
    double intercept = 0.0;
    double slope = 0.0;
    double slopeError = 0.0;
    double scatter = 0.0;  // the residuals' standard deviation, with n - 2 degrees of freedom
    double at(double x) const { return intercept + slope * x; }
};

// Needs two points at different x at least; otherwise the slope is 0 through their mean.
StraightLine straightLineThrough(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace quentaro
