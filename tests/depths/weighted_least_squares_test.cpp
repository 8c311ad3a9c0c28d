// The weighted solve against the normal equations A^T W A x = A^T W b solved here by the
// cofactors of their 3 x 3 matrix, whose inverse is also the covariance; the columns differ in
// scale, so that the solver's pivoting takes them out of order.
#include "depths/weighted_least_squares.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <array>
#include <cmath>

namespace quentaro {
namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

Matrix3 inverseByCofactors(const Matrix3& a) {
    const auto cofactor = [&a](std::size_t i, std::size_t j) {
        const std::size_t r0 = (i + 1) % 3, r1 = (i + 2) % 3;
        const std::size_t c0 = (j + 1) % 3, c1 = (j + 2) % 3;
        return a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
    };
    const double determinant =
        a[0][0] * cofactor(0, 0) + a[0][1] * cofactor(0, 1) + a[0][2] * cofactor(0, 2);
    Matrix3 inverse{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) inverse[j][i] = cofactor(i, j) / determinant;
    return inverse;
}

// The dense rows of a small system, as the solve takes them: by their terms.
struct DenseSystem {
    std::size_t unknowns;
    std::vector<std::vector<double>> rows;
    std::vector<double> values;

    LinearSystem sparse() const {
        LinearSystem system;
        system.unknowns = unknowns;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::vector<std::pair<std::size_t, double>> terms;
            for (std::size_t j = 0; j < rows[r].size(); ++j)
                if (rows[r][j] != 0.0) terms.push_back({j, rows[r][j]});
            system.addRow(terms, values[r]);
        }
        return system;
    }
};

struct Expected {
    std::array<double, 3> x;
    std::array<double, 3> covarianceDiagonal;
};

Expected byNormalEquations(const DenseSystem& system, const std::vector<double>& weights) {
    Matrix3 normal{};
    std::array<double, 3> right{};
    for (std::size_t k = 0; k < system.rows.size(); ++k)
        for (std::size_t i = 0; i < 3; ++i) {
            right[i] += weights[k] * system.rows[k][i] * system.values[k];
            for (std::size_t j = 0; j < 3; ++j)
                normal[i][j] += weights[k] * system.rows[k][i] * system.rows[k][j];
        }
    const Matrix3 inverse = inverseByCofactors(normal);
    Expected expected{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) expected.x[i] += inverse[i][j] * right[j];
        expected.covarianceDiagonal[i] = inverse[i][i];
    }
    return expected;
}

TEST(WeightedLeastSquares, MatchesTheNormalEquationsSolvedByCofactors) {
    // A delay, a second delay and a slowness, as the delay-time rows hold them: the distance
    // column is the largest by far and is taken first.
    const struct {
        const char* name;
        DenseSystem system;
        std::vector<double> weights;
    } cases[] = {
        {"plain weights",
         {3,
          {{1, 0, 10}, {1, 0, 20}, {0, 1, 30}, {1, 1, 40}, {0, 1, 55}},
          {7.1, 11.9, 17.2, 24.8, 29.0}},
         {1, 1, 1, 1, 1}},
        {"unequal weights",
         {3,
          {{1, 0, 10}, {1, 0, 20}, {0, 1, 30}, {1, 1, 40}, {0, 1, 55}, {1, 0, 70}},
          {7.1, 11.9, 17.2, 24.8, 29.0, 31.5}},
         {1.0, 0.25, 0.8, 0.05, 1.0, 0.6}},
        {"small last column",
         {3, {{2, 0.5, 0.01}, {1, 3, 0.02}, {0, 1, 0.04}, {4, 1, 0.03}}, {1.0, 2.0, 3.0, 4.5}},
         {0.5, 1.0, 2.0, 0.3}},
    };
    for (const auto& c : cases)
        for (const Factoring factoring : {Factoring::sparse, Factoring::dense}) {
            const auto solution = solveWeighted(c.system.sparse(), c.weights, factoring);
            ASSERT_TRUE(solution) << c.name;
            const Expected expected = byNormalEquations(c.system, c.weights);
            for (std::size_t j = 0; j < 3; ++j) {
                EXPECT_NEAR(solution->x[j], expected.x[j], 1e-9 * (1.0 + std::abs(expected.x[j])))
                    << c.name << ", unknown " << j;
                EXPECT_NEAR(solution->covarianceDiagonal[j], expected.covarianceDiagonal[j],
                            1e-9 * expected.covarianceDiagonal[j])
                    << c.name << ", unknown " << j;
            }
        }
}

// A delay-time system of 40 geophones, 12 shots and a slowness, each shot picked at a run of
// geophones, against the dense normal equations inverted by full-pivoting LU: the sparse
// factor's ordering, its solve and the diagonal of its inverse, all unknowns at once.
TEST(WeightedLeastSquares, AManyShotSystemMatchesTheDenseInverse) {
    constexpr std::size_t geophones = 40, shots = 12, n = geophones + shots + 1;
    LinearSystem system;
    system.unknowns = n;
    std::vector<double> weights;
    Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(0, n);
    std::vector<double> values;
    unsigned seed = 7;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 1000) / 1000.0;
    };
    for (std::size_t s = 0; s < shots; ++s)
        for (std::size_t g = s * 2; g < std::min(geophones, s * 2 + 18); ++g) {
            const double distance = 5.0 * std::abs(double(g) - 3.3 * double(s)) + 1.0;
            const double value = 10.0 + 30.0 * next();
            std::vector<std::pair<std::size_t, double>> terms{
                {g, 1.0}, {geophones + s, 1.0}, {n - 1, distance}};
            // The first shot stands at geophone 0: its delay is that geophone's.
            if (s == 0) terms[1] = {0, 1.0};
            system.addRow(terms, value);
            dense.conservativeResize(dense.rows() + 1, n);
            dense.row(dense.rows() - 1).setZero();
            for (const auto& [unknown, c] : terms) dense(dense.rows() - 1, unknown) += c;
            values.push_back(value);
            weights.push_back(0.2 + next());
        }
    // The first shot's own column is left free by its tie: it takes no part.
    std::vector<Eigen::Index> used;
    for (Eigen::Index j = 0; j < static_cast<Eigen::Index>(n); ++j)
        if (dense.col(j).cwiseAbs().sum() > 0.0) used.push_back(j);
    LinearSystem compact;
    compact.unknowns = used.size();
    Eigen::MatrixXd a(dense.rows(), static_cast<Eigen::Index>(used.size()));
    for (std::size_t k = 0; k < used.size(); ++k)
        a.col(static_cast<Eigen::Index>(k)) = dense.col(used[k]);
    for (Eigen::Index r = 0; r < a.rows(); ++r) {
        std::vector<std::pair<std::size_t, double>> terms;
        for (Eigen::Index k = 0; k < a.cols(); ++k)
            if (a(r, k) != 0.0) terms.push_back({static_cast<std::size_t>(k), a(r, k)});
        compact.addRow(terms, values[static_cast<std::size_t>(r)]);
    }
    const Eigen::VectorXd w = Eigen::Map<const Eigen::VectorXd>(weights.data(), a.rows());
    const Eigen::MatrixXd normal = a.transpose() * w.asDiagonal() * a;
    const Eigen::MatrixXd inverse = normal.fullPivLu().inverse();
    const Eigen::VectorXd expected =
        inverse * (a.transpose() * w.asDiagonal() *
                   Eigen::Map<const Eigen::VectorXd>(values.data(), a.rows()));
    for (const Factoring factoring : {Factoring::sparse, Factoring::dense}) {
        const auto solution = solveWeighted(compact, weights, factoring);
        ASSERT_TRUE(solution);
        for (Eigen::Index k = 0; k < a.cols(); ++k) {
            const auto j = static_cast<std::size_t>(k);
            EXPECT_NEAR(solution->x[j], expected(k), 1e-9 * (1.0 + std::abs(expected(k)))) << k;
            EXPECT_NEAR(solution->covarianceDiagonal[j], inverse(k, k), 1e-9 * inverse(k, k)) << k;
        }
        // With the free column kept, the rows do not fix every unknown.
        EXPECT_FALSE(solveWeighted(system, weights, factoring));
    }
}

TEST(WeightedLeastSquares, RefusesRowsThatDoNotFixEveryUnknown) {
    const std::vector<double> four(4, 1.0);
    const struct {
        const char* name;
        DenseSystem system;
        std::vector<double> weights;
    } cases[] = {
        {"fewer rows than unknowns", {3, {{1, 0, 1}, {0, 1, 2}}, {1, 2}}, {1, 1}},
        {"no unknowns", {0, {{}, {}}, {1, 2}}, {1, 1}},
        {"a column twice another",
         {3, {{1, 2, 10}, {2, 4, 20}, {3, 6, 35}, {1, 2, 50}}, {1, 2, 3, 4}},
         four},
        {"a column of zeros",
         {3, {{1, 0, 10}, {2, 0, 20}, {3, 0, 35}, {1, 0, 50}}, {1, 2, 3, 4}},
         four},
        {"a column within rounding of the span of the others",
         {3, {{1, 0, 1}, {0, 1, 1}, {1, 1, 2 + 1e-12}, {2, 1, 3}}, {1, 2, 3, 4}},
         four},
        {"a row left out by its weight",
         {3, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 2, 3}},
         {1, 1, 0}},
    };
    for (const auto& c : cases)
        for (const Factoring factoring : {Factoring::sparse, Factoring::dense})
            EXPECT_FALSE(solveWeighted(c.system.sparse(), c.weights, factoring)) << c.name;
}

}  // namespace
}  // namespace quentaro
