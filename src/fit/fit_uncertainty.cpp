// The Jacobian by central differences of the forward model in the natural values (velocities
// and thicknesses), each pick on the wave that arrives first there at the solution; the
// normal matrix inverted through its eigenvalues, so that a direction the picks do not see
// gives an infinite error for the values it moves and leaves the others alone.
#include "fit/fit_uncertainty.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quentaro {
namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();

double& valueAt(FitModelValues& v, std::size_t j) {
    const auto n = static_cast<std::size_t>(v.layerCount);
    if (j < n) return v.velocity[j + 1];
    if (j < 2 * n - 1) return v.thicknessA[j - n + 1];
    return v.thicknessB[j - 2 * n + 2];
}

double& errorAt(FitErrors& e, std::size_t j, std::size_t n) {
    if (j < n) return e.velocity[j + 1];
    if (j < 2 * n - 1) return e.thicknessA[j - n + 1];
    return e.thicknessB[j - 2 * n + 2];
}

struct Arrivals {
    std::vector<double> times;
    bool valid = true;
};

// Each pick's time on the wave `layers[k]` (the one first at the solution), for the values.
Arrivals timesOf(const std::vector<FitPick>& picks, const std::vector<std::int16_t>& layers,
                 const FitModelValues& v, FitForwardModel forward) {
    const FitLines lines = forward(v, FitNeed::linesOnly);
    Arrivals arrivals;
    for (std::size_t k = 0; k < picks.size(); ++k) {
        const auto i = static_cast<std::size_t>(layers[k]);
        const double time =
            fitLineTime(lines, layers[k], picks[k].fromA, picks[k].distance, v.spreadLength);
        if (lines.impossible[i] || !std::isfinite(time)) arrivals.valid = false;
        arrivals.times.push_back(time);
    }
    return arrivals;
}

}  // namespace

FitErrors standardErrorsOf(const std::vector<FitPick>& picks, const FitModelValues& values,
                           FitForwardModel forward, double scale) {
    const auto n = static_cast<std::size_t>(values.layerCount);
    const std::size_t p = 3 * n - 2;
    const std::size_t m = picks.size();
    FitErrors errors;
    for (std::size_t j = 0; j < p; ++j) errorAt(errors, j, n) = infinite;
    if (m <= p) return errors;
    const FitLines lines = forward(values, FitNeed::arrivals);
    std::vector<std::int16_t> layers;
    for (const FitPick& pick : picks)
        layers.push_back(fitFirstArrival(lines, values.layerCount, pick.fromA, pick.distance,
                                         values.spreadLength)
                             .layer);
    const Arrivals centre = timesOf(picks, layers, values, forward);
    Eigen::MatrixXd jacobian(static_cast<Eigen::Index>(m), static_cast<Eigen::Index>(p));
    for (std::size_t j = 0; j < p; ++j) {
        FitModelValues probe = values;
        const double at = valueAt(probe, j);
        const double step = 1e-6 * std::max(std::fabs(at), j < n ? at : 1e-3 * values.spreadLength);
        valueAt(probe, j) = at + step;
        const Arrivals up = timesOf(picks, layers, probe, forward);
        valueAt(probe, j) = at - step;
        const Arrivals down = timesOf(picks, layers, probe, forward);
        for (std::size_t k = 0; k < m; ++k) {
            double slope = 0.0;
            if (up.valid && down.valid)
                slope = (up.times[k] - down.times[k]) / (2.0 * step);
            else if (up.valid)
                slope = (up.times[k] - centre.times[k]) / step;
            else if (down.valid)
                slope = (centre.times[k] - down.times[k]) / step;
            jacobian(static_cast<Eigen::Index>(k), static_cast<Eigen::Index>(j)) =
                std::isfinite(slope) ? slope : 0.0;
        }
    }
    // Columns scaled to unit length, so that velocities and thicknesses of any size compare.
    Eigen::VectorXd norms = jacobian.colwise().norm().transpose();
    for (Eigen::Index j = 0; j < norms.size(); ++j)
        if (norms(j) > 0.0) jacobian.col(j) /= norms(j);
    const Eigen::MatrixXd normal = jacobian.transpose() * jacobian;
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(normal);
    const Eigen::VectorXd lambda = eigen.eigenvalues();
    const Eigen::MatrixXd q = eigen.eigenvectors();
    const double largest = lambda.maxCoeff();
    const double variance = scale * scale * static_cast<double>(m) / static_cast<double>(m - p);
    for (std::size_t j = 0; j < p; ++j) {
        const auto row = static_cast<Eigen::Index>(j);
        if (!(norms(row) > 0.0)) continue;
        double sum = 0.0;
        bool seen = true;
        for (Eigen::Index k = 0; k < lambda.size(); ++k) {
            const double weight = q(row, k) * q(row, k);
            if (lambda(k) <= 1e-12 * largest) {
                if (weight > 1e-6) seen = false;
                continue;
            }
            sum += weight / lambda(k);
        }
        if (seen) errorAt(errors, j, n) = std::sqrt(variance * sum) / norms(row);
    }
    return errors;
}

}  // namespace quentaro
