// The normal equations are scaled by the roots of their diagonal, so that a slowness column of
// distances and delay columns of ones meet as equals, and a pivot of the scaled factor near 0
// tells an unknown the rows do not fix. The pattern of A^T A and where each row's products land
// in it are found once; each solve only adds the weighted products and factors again. The
// diagonal of the inverse comes from the factor by the Takahashi recurrence, Z = D^-1 L^-1 +
// (I - L^T) Z, evaluated only on the factor's own pattern.
#include "depths/weighted_least_squares.h"

#include <Eigen/Cholesky>
#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace quentaro {
namespace {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;
using Ldlt = Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>>;

// Normal equations of at most this many unknowns with at least this share of their lower
// triangle filled are factored dense: their sparse factor fills in anyway, and the blocked dense
// one is many times faster (a survey whose every shot sees every geophone).
constexpr std::size_t largestDense = 4000;
constexpr double denseShare = 0.05;

// The diagonal of the inverse of L L^T: the squared norms of the columns of L^-1.
std::vector<double> inverseDiagonal(const Eigen::LLT<Eigen::MatrixXd>& llt) {
    const auto n = llt.matrixLLT().rows();
    Eigen::MatrixXd inverse = Eigen::MatrixXd::Identity(n, n);
    llt.matrixL().solveInPlace(inverse);
    std::vector<double> result(static_cast<std::size_t>(n));
    for (Eigen::Index i = 0; i < n; ++i)
        result[static_cast<std::size_t>(i)] = inverse.col(i).squaredNorm();
    return result;
}

// A pivot of the scaled factor at most this leaves its unknown free: the rows fix it no better
// than rounding does.
constexpr double smallestPivot = 1e-12;

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    const auto low = std::min(a, b);
    const auto high = std::max(a, b);
    return (std::uint64_t{low} << 32) | high;  // column low, row high: the lower triangle
}

// The diagonal of the inverse of P^-1 L D L^T P from L and D (column-major, rows in order).
std::vector<double> inverseDiagonal(const Ldlt& ldlt) {
    const SparseMatrix& l = ldlt.matrixL().nestedExpression();
    const Eigen::VectorXd& d = ldlt.vectorD();
    const auto n = static_cast<std::size_t>(l.cols());
    const int* start = l.outerIndexPtr();
    const int* row = l.innerIndexPtr();
    const double* value = l.valuePtr();
    std::vector<double> z(static_cast<std::size_t>(l.nonZeros()), 0.0);
    std::vector<double> zDiagonal(n, 0.0);
    std::vector<double> sum;
    for (std::size_t j = n; j-- > 0;) {
        // The column's strictly lower entries; an entry on the diagonal is the unit one.
        int first = start[j];
        const int end = start[j + 1];
        while (first < end && static_cast<std::size_t>(row[first]) <= j) ++first;
        sum.assign(static_cast<std::size_t>(end - first), 0.0);
        for (int b = first; b < end; ++b) {
            const auto k = static_cast<std::size_t>(row[b]);
            sum[static_cast<std::size_t>(b - first)] += value[b] * zDiagonal[k];
            // Rows of column j below k stand in column k too: one merge finds them.
            int at = start[k];
            for (int a = b + 1; a < end; ++a) {
                while (at < start[k + 1] && row[at] < row[a]) ++at;
                const double zak = z[static_cast<std::size_t>(at)];
                sum[static_cast<std::size_t>(a - first)] += value[b] * zak;
                sum[static_cast<std::size_t>(b - first)] += value[a] * zak;
            }
        }
        double diagonal = 1.0 / d(static_cast<Eigen::Index>(j));
        for (int a = first; a < end; ++a) {
            z[static_cast<std::size_t>(a)] = -sum[static_cast<std::size_t>(a - first)];
            diagonal -= value[a] * z[static_cast<std::size_t>(a)];
        }
        zDiagonal[j] = diagonal;
    }
    std::vector<double> result(n);
    const auto& p = ldlt.permutationP().indices();
    for (std::size_t i = 0; i < n; ++i)
        result[i] = zDiagonal[static_cast<std::size_t>(p(static_cast<Eigen::Index>(i)))];
    return result;
}

}  // namespace

void LinearSystem::addRow(const std::vector<std::pair<std::size_t, double>>& terms, double value) {
    const std::size_t begin = column.size();
    for (const auto& [unknown, c] : terms) {
        const auto u = static_cast<std::uint32_t>(unknown);
        const auto same =
            std::find(column.begin() + static_cast<std::ptrdiff_t>(begin), column.end(), u);
        if (same != column.end()) {
            coefficient[static_cast<std::size_t>(same - column.begin())] += c;
            continue;
        }
        column.push_back(u);
        coefficient.push_back(c);
    }
    rowStart.push_back(column.size());
    values.push_back(value);
}

double LinearSystem::rowTimes(std::size_t row, const std::vector<double>& x) const {
    double sum = 0.0;
    for (std::size_t t = rowStart[row]; t < rowStart[row + 1]; ++t)
        sum += coefficient[t] * x[column[t]];
    return sum;
}

struct WeightedSolverFactor {
    SparseMatrix normal;                 // the lower triangle of A^T W A, then scaled
    std::vector<std::uint32_t> landing;  // per product of a row's terms, its entry in `normal`
    std::vector<int> diagonalEntry;      // per unknown
    Ldlt ldlt;
    bool analysed = false;
    bool dense = false;
    Eigen::LLT<Eigen::MatrixXd> llt;
};

namespace {

// The scaled normal equations factored; false where a pivot shows an unknown left free.
bool factorDense(WeightedSolverFactor& f) {
    const auto n = f.normal.rows();
    Eigen::MatrixXd full = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index j = 0; j < f.normal.outerSize(); ++j)
        for (SparseMatrix::InnerIterator it(f.normal, j); it; ++it)
            full(it.row(), it.col()) = it.value();
    f.llt.compute(full);
    if (f.llt.info() != Eigen::Success) return false;
    const Eigen::VectorXd pivots = f.llt.matrixLLT().diagonal().array().square();
    return pivots.minCoeff() > smallestPivot;
}

bool factorSparse(WeightedSolverFactor& f) {
    if (!f.analysed) {
        f.ldlt.analyzePattern(f.normal);
        f.analysed = true;
    }
    f.ldlt.factorize(f.normal);
    return f.ldlt.info() == Eigen::Success && f.ldlt.vectorD().minCoeff() > smallestPivot;
}

}  // namespace

WeightedSolver::WeightedSolver(const LinearSystem& system, Factoring factoring)
    : system_(system), factor_(std::make_unique<WeightedSolverFactor>()) {
    const std::size_t n = system.unknowns;
    std::vector<std::uint64_t> keys;
    for (std::size_t i = 0; i < n; ++i)
        keys.push_back(pairKey(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i)));
    for (std::size_t r = 0; r < system.rowCount(); ++r)
        for (std::size_t a = system.rowStart[r]; a < system.rowStart[r + 1]; ++a)
            for (std::size_t b = a; b < system.rowStart[r + 1]; ++b)
                keys.push_back(pairKey(system.column[a], system.column[b]));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::bad_alloc();
    // Sorted by column, then row: the compressed columns of the lower triangle as they stand.
    SparseMatrix& normal = factor_->normal;
    normal.resize(static_cast<Eigen::Index>(n), static_cast<Eigen::Index>(n));
    normal.makeCompressed();
    normal.resizeNonZeros(static_cast<Eigen::Index>(keys.size()));
    int* outer = normal.outerIndexPtr();
    int* inner = normal.innerIndexPtr();
    std::fill(outer, outer + n + 1, 0);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        ++outer[(keys[k] >> 32) + 1];
        inner[k] = static_cast<int>(keys[k] & 0xFFFFFFFFu);
    }
    for (std::size_t j = 0; j < n; ++j) outer[j + 1] += outer[j];
    const auto entryOf = [&keys](std::uint32_t a, std::uint32_t b) {
        return static_cast<std::uint32_t>(
            std::lower_bound(keys.begin(), keys.end(), pairKey(a, b)) - keys.begin());
    };
    factor_->diagonalEntry.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        factor_->diagonalEntry[i] =
            static_cast<int>(entryOf(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i)));
    for (std::size_t r = 0; r < system.rowCount(); ++r)
        for (std::size_t a = system.rowStart[r]; a < system.rowStart[r + 1]; ++a)
            for (std::size_t b = a; b < system.rowStart[r + 1]; ++b)
                factor_->landing.push_back(entryOf(system.column[a], system.column[b]));
    const double triangle = 0.5 * static_cast<double>(n) * static_cast<double>(n + 1);
    factor_->dense = factoring == Factoring::dense ||
                     (factoring == Factoring::chosen && n <= largestDense &&
                      static_cast<double>(keys.size()) >= denseShare * triangle);
}

WeightedSolver::~WeightedSolver() = default;

std::optional<LinearSolution> WeightedSolver::solve(const std::vector<double>& weights,
                                                    bool withCovariance) {
    const LinearSystem& s = system_;
    const std::size_t n = s.unknowns;
    if (n == 0 || s.rowCount() < n) return std::nullopt;
    double* entry = factor_->normal.valuePtr();
    std::fill(entry, entry + factor_->normal.nonZeros(), 0.0);
    std::vector<double> right(n, 0.0);
    std::size_t landing = 0;
    for (std::size_t r = 0; r < s.rowCount(); ++r) {
        const double w = weights[r];
        for (std::size_t a = s.rowStart[r]; a < s.rowStart[r + 1]; ++a) {
            right[s.column[a]] += w * s.coefficient[a] * s.values[r];
            for (std::size_t b = a; b < s.rowStart[r + 1]; ++b)
                entry[factor_->landing[landing++]] += w * s.coefficient[a] * s.coefficient[b];
        }
    }
    std::vector<double> scale(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double diagonal = entry[factor_->diagonalEntry[i]];
        if (!(diagonal > 0.0)) return std::nullopt;
        scale[i] = 1.0 / std::sqrt(diagonal);
    }
    SparseMatrix& normal = factor_->normal;
    for (Eigen::Index j = 0; j < normal.outerSize(); ++j)
        for (SparseMatrix::InnerIterator it(normal, j); it; ++it)
            it.valueRef() *= scale[static_cast<std::size_t>(it.row())] *
                             scale[static_cast<std::size_t>(it.col())];
    if (!(factor_->dense ? factorDense(*factor_) : factorSparse(*factor_))) return std::nullopt;
    Eigen::VectorXd b(static_cast<Eigen::Index>(n));
    for (std::size_t i = 0; i < n; ++i) b(static_cast<Eigen::Index>(i)) = right[i] * scale[i];
    const Eigen::VectorXd y = factor_->dense ? Eigen::VectorXd(factor_->llt.solve(b))
                                             : Eigen::VectorXd(factor_->ldlt.solve(b));
    LinearSolution solution{std::vector<double>(n), {}};
    for (std::size_t i = 0; i < n; ++i) solution.x[i] = y(static_cast<Eigen::Index>(i)) * scale[i];
    if (withCovariance) {
        solution.covarianceDiagonal =
            factor_->dense ? inverseDiagonal(factor_->llt) : inverseDiagonal(factor_->ldlt);
        for (std::size_t i = 0; i < n; ++i) solution.covarianceDiagonal[i] *= scale[i] * scale[i];
    }
    return solution;
}

std::optional<LinearSolution> solveWeighted(const LinearSystem& system,
                                            const std::vector<double>& weights,
                                            Factoring factoring) {
    WeightedSolver solver(system, factoring);
    return solver.solve(weights, true);
}

}  // namespace quentaro
