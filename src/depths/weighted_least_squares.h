// A small dense weighted linear least-squares solve by Eigen's column-pivoting Householder QR,
// with the diagonal of the unscaled covariance (A^T W A)^-1 for the standard errors.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace quentaro {

struct LinearSystem {
    std::size_t unknowns = 0;
    std::vector<std::vector<double>> rows;  // each of `unknowns` coefficients
    std::vector<double> values;
};

struct LinearSolution {
    std::vector<double> x;
    std::vector<double> covarianceDiagonal;  // of (A^T W A)^-1
};

// Nothing when the weighted rows do not fix every unknown.
std::optional<LinearSolution> solveWeighted(const LinearSystem& system,
                                            const std::vector<double>& weights);

}  // namespace quentaro
