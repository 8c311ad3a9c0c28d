// The weighted solve against the normal equations A^T W A x = A^T W b solved here by the
// cofactors of their 3 x 3 matrix, whose inverse is also the covariance; the columns differ in
// scale, so that the solver's pivoting takes them out of order.
#include "depths/weighted_least_squares.h"

#include <gtest/gtest.h>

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

struct Expected {
    std::array<double, 3> x;
    std::array<double, 3> covarianceDiagonal;
};

Expected byNormalEquations(const LinearSystem& system, const std::vector<double>& weights) {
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
        LinearSystem system;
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
    for (const auto& c : cases) {
        const auto solution = solveWeighted(c.system, c.weights);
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

TEST(WeightedLeastSquares, RefusesRowsThatDoNotFixEveryUnknown) {
    const std::vector<double> four(4, 1.0);
    const struct {
        const char* name;
        LinearSystem system;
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
    for (const auto& c : cases) EXPECT_FALSE(solveWeighted(c.system, c.weights)) << c.name;
}

}  // namespace
}  // namespace quentaro
