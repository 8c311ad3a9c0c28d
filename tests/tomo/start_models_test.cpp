// The start models: the gradient fitted to picks of a known gradient (their times from the
// closed form), and a layer model laid over the grid, its interfaces flat beyond its ends and
// its cells smoothed by one.
#include "tomo/start_models.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quentaro {
namespace {

TEST(StartModels, FitTheGradientOfPicksFromOne) {
    constexpr double v0 = 600.0, g = 25.0;
    const TomoGrid grid = makeTomoGrid({0.0, 40.0, 12.0, 0.5}, {});
    std::vector<TomoPick> picks;
    for (const double shot : {0.0, 20.0, 40.0})
        for (double x = 0.0; x <= 40.0; x += 2.0) {
            const double offset = std::abs(x - shot);
            // Zero offsets say nothing of the velocity and must not count.
            const double time = offset == 0.0 ? 0.004 : 2.0 * std::asinh(g * offset / (2 * v0)) / g;
            picks.push_back({0, surfacePoint(grid, shot), surfacePoint(grid, x), time, 0.0005});
        }
    const VelocityGradient fitted = fitVelocityGradient(picks);
    EXPECT_NEAR(fitted.surfaceVelocity, v0, 0.02 * v0);
    EXPECT_NEAR(fitted.gradient, g, 0.05 * g);
    const auto slowness = gradientSlowness(grid, fitted);
    EXPECT_NEAR(1.0 / slowness[grid.cellAt(4, 3)], fitted.surfaceVelocity + fitted.gradient * 2.25,
                1e-9);
}

TEST(StartModels, LayTheLayersOverTheGridFlatBeyondTheirEnds) {
    const TomoGrid grid = makeTomoGrid({-10.0, 40.0, 12.0, 1.0}, {});
    // From 3 m under end A at x = 0 to 6 m under end B at x = 30.
    const LayeredStart layers{{500.0, 2000.0}, {{3.0, 6.0}}, 0.0, 30.0};
    const auto slowness = layeredSlowness(grid, layers);
    const auto velocityAt = [&](double x, double depth) {
        return 1.0 / slowness[grid.cellAt(static_cast<int>(depth), columnOf(grid, x))];
    };
    EXPECT_DOUBLE_EQ(velocityAt(-8.5, 0.5), 500.0);
    EXPECT_DOUBLE_EQ(velocityAt(-8.5, 5.5), 2000.0);  // 3 m, flat before end A
    EXPECT_DOUBLE_EQ(velocityAt(38.5, 4.5), 500.0);   // 6 m, flat after end B
    EXPECT_DOUBLE_EQ(velocityAt(38.5, 8.5), 2000.0);
    EXPECT_DOUBLE_EQ(velocityAt(15.5, 2.5), 500.0);  // 4.55 m at x = 15.5
    EXPECT_DOUBLE_EQ(velocityAt(15.5, 6.5), 2000.0);
    // The cell just above the interface at the flat end B: three of its nine are below.
    EXPECT_NEAR(1.0 / velocityAt(38.5, 5.5), (6.0 / 500.0 + 3.0 / 2000.0) / 9.0, 1e-12);
}

}  // namespace
}  // namespace quentaro
