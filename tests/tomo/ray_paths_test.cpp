// Rays followed back through the time field against the geometry of closed forms: the circle
// of a linear gradient with its turning depth, the straight line of a constant velocity, and
// along every ray the sum of length times slowness agreeing with the time at the geophone.
#include "tomo/ray_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tomo/eikonal.h"

namespace quentaro {
namespace {

constexpr double v0 = 1000.0;

struct Case {
    double gradient;  // 1/s
    double shotX;
    double geophoneX;
};

double rayTime(const RayPath& ray, const std::vector<double>& slowness) {
    double time = 0.0;
    for (const auto& [cell, length] : ray.lengths) time += length * slowness[cell];
    return time;
}

TEST(RayPaths, FollowTheCircleOfALinearGradientAndAddUpToTheTime) {
    const TomoGrid grid = makeTomoGrid({0.0, 60.0, 20.0, 0.5}, {});
    for (const Case c : {Case{0.0, 5.0, 45.0}, Case{40.0, 5.0, 45.0}, Case{40.0, 50.0, 22.0},
                         Case{80.0, 2.0, 58.0}}) {
        std::vector<double> slowness(grid.cellCount());
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column)
                slowness[grid.cellAt(row, column)] = 1.0 / (v0 - c.gradient * grid.centreZ(row));
        const GridPoint shot = surfacePoint(grid, c.shotX);
        const GridPoint geophone = surfacePoint(grid, c.geophoneX);
        const auto times = firstArrivalTimes(grid, slowness, shot);
        const RayPath ray = traceRay(grid, times, shot, geophone);
        const double offset = std::abs(c.geophoneX - c.shotX);
        // The centre of the circle lies v0 / g above the surface.
        const double turning =
            c.gradient == 0.0 ? 0.0 : std::hypot(offset / 2.0, v0 / c.gradient) - v0 / c.gradient;
        double deepest = 0.0;
        for (const GridPoint& p : ray.points) deepest = std::max(deepest, -p.z);
        // Within a cell: the times are stationary along the ray, its place is not.
        EXPECT_NEAR(deepest, turning, std::max(grid.cell, 0.05 * turning)) << c.gradient;
        EXPECT_NEAR(ray.points.front().x, c.geophoneX, 1e-12);
        EXPECT_NEAR(ray.points.back().x, c.shotX, 1e-12);
        const double time = timeAtPoint(grid, times, geophone);
        EXPECT_NEAR(rayTime(ray, slowness), time, 0.01 * time) << c.gradient;
    }
}

}  // namespace
}  // namespace quentaro
