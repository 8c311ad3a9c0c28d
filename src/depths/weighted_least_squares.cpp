// Householder QR with column pivoting of the rows scaled by the square roots of their weights:
// stabler than the normal equations, and R alone gives the covariance. The pivoting puts the
// column nearest to the span of the others last, so its diagonal of R tells a system whose
// picks do not fix every unknown.
#include "depths/weighted_least_squares.h"

#include <Eigen/Dense>
#include <cmath>

namespace quentaro {
namespace {

// A diagonal of R at most this share of the largest scaled coefficient leaves its unknown free.
constexpr double freeColumnShare = 1e-10;

}  // namespace

std::optional<LinearSolution> solveWeighted(const LinearSystem& system,
                                            const std::vector<double>& weights) {
    const auto n = static_cast<Eigen::Index>(system.unknowns);
    const auto m = static_cast<Eigen::Index>(system.rows.size());
    if (m < n || n == 0) return std::nullopt;
    Eigen::MatrixXd a(m, n);
    Eigen::VectorXd b(m);
    for (Eigen::Index i = 0; i < m; ++i) {
        const auto row = static_cast<std::size_t>(i);
        const double root = std::sqrt(weights[row]);
        b(i) = root * system.values[row];
        for (Eigen::Index j = 0; j < n; ++j)
            a(i, j) = root * system.rows[row][static_cast<std::size_t>(j)];
    }
    const double largest = a.cwiseAbs().maxCoeff();
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
    const Eigen::MatrixXd r = qr.matrixR().topRows(n).triangularView<Eigen::Upper>();
    for (Eigen::Index k = 0; k < n; ++k)
        if (!(std::abs(r(k, k)) > freeColumnShare * largest)) return std::nullopt;
    LinearSolution solution{std::vector<double>(system.unknowns),
                            std::vector<double>(system.unknowns)};
    const Eigen::VectorXd x = qr.solve(b);
    for (Eigen::Index j = 0; j < n; ++j) solution.x[static_cast<std::size_t>(j)] = x(j);
    // A P = Q R, so (A^T A)^-1 = P R^-1 R^-T P^T: the diagonal in pivoted order is the squared
    // norm of each row of R^-1, and pivoted column k is the unknown P names at k.
    const Eigen::MatrixXd inverse =
        r.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(n, n));
    const auto& pivots = qr.colsPermutation().indices();
    for (Eigen::Index k = 0; k < n; ++k)
        solution.covarianceDiagonal[static_cast<std::size_t>(pivots(k))] =
            inverse.row(k).squaredNorm();
    return solution;
}

}  // namespace quentaro
