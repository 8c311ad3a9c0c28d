// Householder QR of the rows scaled by the square roots of their weights: stabler than the
// normal equations, and R alone gives the covariance.
#include "depths/weighted_least_squares.h"

#include <algorithm>
#include <cmath>

namespace quentaro {

std::optional<LinearSolution> solveWeighted(const LinearSystem& system,
                                            const std::vector<double>& weights) {
    const std::size_t n = system.unknowns;
    const std::size_t m = system.rows.size();
    if (m < n || n == 0) return std::nullopt;
    // Column-major copy of the scaled rows and the scaled values.
    std::vector<std::vector<double>> a(n, std::vector<double>(m));
    std::vector<double> b(m);
    double largest = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        const double root = std::sqrt(weights[i]);
        b[i] = root * system.values[i];
        for (std::size_t j = 0; j < n; ++j) {
            a[j][i] = root * system.rows[i][j];
            largest = std::max(largest, std::abs(a[j][i]));
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        double norm = 0.0;
        for (std::size_t i = k; i < m; ++i) norm += a[k][i] * a[k][i];
        norm = std::sqrt(norm);
        if (norm <= 1e-10 * largest) return std::nullopt;
        const double alpha = a[k][k] > 0.0 ? -norm : norm;
        std::vector<double> v(a[k].begin() + static_cast<std::ptrdiff_t>(k), a[k].end());
        v[0] -= alpha;
        double vv = 0.0;
        for (double e : v) vv += e * e;
        const auto reflect = [&](std::vector<double>& column) {
            double dot = 0.0;
            for (std::size_t i = k; i < m; ++i) dot += v[i - k] * column[i];
            const double factor = 2.0 * dot / vv;
            for (std::size_t i = k; i < m; ++i) column[i] -= factor * v[i - k];
        };
        for (std::size_t j = k; j < n; ++j) reflect(a[j]);
        reflect(b);
    }
    // R is a[j][i] for i <= j; back substitution, then the rows of R^-1 for the covariance.
    LinearSolution solution{std::vector<double>(n), std::vector<double>(n)};
    for (std::size_t k = n; k-- > 0;) {
        double sum = b[k];
        for (std::size_t j = k + 1; j < n; ++j) sum -= a[j][k] * solution.x[j];
        solution.x[k] = sum / a[k][k];
    }
    std::vector<std::vector<double>> inverse(n, std::vector<double>(n, 0.0));  // upper, [i][j]
    for (std::size_t j = 0; j < n; ++j) {
        inverse[j][j] = 1.0 / a[j][j];
        for (std::size_t i = j; i-- > 0;) {
            double sum = 0.0;
            for (std::size_t l = i + 1; l <= j; ++l) sum += a[l][i] * inverse[l][j];
            inverse[i][j] = -sum / a[i][i];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        double sum = 0.0;
        for (std::size_t j = i; j < n; ++j) sum += inverse[i][j] * inverse[i][j];
        solution.covarianceDiagonal[i] = sum;
    }
    return solution;
}

}  // namespace quentaro
