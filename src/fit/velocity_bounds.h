// The velocities a fit may take: a model outside them is no answer to any pick file, and a
// value the fit drives onto a bound is one the picks do not determine.
#pragma once

namespace quentaro {

// In the model's distance units per ms.
struct VelocityBounds {
    double lowest = 0.05;
    double highest = 10.0;
};

// A value this close to a bound, relatively, stands at it.
constexpr double boundTolerance = 1e-6;

constexpr bool atLowerBound(double velocity, const VelocityBounds& bounds) {
    return velocity <= bounds.lowest * (1.0 + boundTolerance);
}

constexpr bool atUpperBound(double velocity, const VelocityBounds& bounds) {
    return velocity >= bounds.highest * (1.0 - boundTolerance);
}

}  // namespace quentaro
