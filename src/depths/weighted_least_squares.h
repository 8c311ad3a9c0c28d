// A sparse weighted linear least-squares solve: rows of a few terms each, the normal equations
// A^T W A x = A^T W b scaled to a unit diagonal and factored by Eigen's sparse LDL^T in an
// ordering that keeps the factor small, and the diagonal of (A^T W A)^-1 from that factor for
// the standard errors. Memory and time follow the terms, not rows times unknowns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quentaro {

struct WeightedSolverFactor;

// The rows by their terms, one row after another: row i holds the terms from rowStart[i] to
// rowStart[i + 1].
struct LinearSystem {
    std::size_t unknowns = 0;
    std::vector<std::size_t> rowStart{0};
    std::vector<std::uint32_t> column;
    std::vector<double> coefficient;
    std::vector<double> values;

    // Terms of one unknown are added together; a term of coefficient 0 is kept as one.
    void addRow(const std::vector<std::pair<std::size_t, double>>& terms, double value);
    std::size_t rowCount() const { return values.size(); }
    // The row's coefficients times x.
    double rowTimes(std::size_t row, const std::vector<double>& x) const;
};

struct LinearSolution {
    std::vector<double> x;
    std::vector<double> covarianceDiagonal;  // of (A^T W A)^-1
};

// How the normal equations are factored: chosen by their size and fill, or one way always (for
// the tests, which check each against the other).
enum class Factoring { chosen, sparse, dense };

// One system solved for many weights (the rounds of a robust fit): the pattern of the normal
// equations and its ordering are found once.
class WeightedSolver {
  public:
    explicit WeightedSolver(const LinearSystem& system, Factoring factoring = Factoring::chosen);
    ~WeightedSolver();
    WeightedSolver(const WeightedSolver&) = delete;
    WeightedSolver& operator=(const WeightedSolver&) = delete;

    // Nothing when the weighted rows do not fix every unknown.
    std::optional<LinearSolution> solve(const std::vector<double>& weights, bool withCovariance);

  private:
    const LinearSystem& system_;
    std::unique_ptr<WeightedSolverFactor> factor_;
};

// Once, with the covariance: nothing when the weighted rows do not fix every unknown.
std::optional<LinearSolution> solveWeighted(const LinearSystem& system,
                                            const std::vector<double>& weights,
                                            Factoring factoring = Factoring::chosen);

}  // namespace quentaro
