// The first-arrival times of the fast marching against closed forms: a constant velocity, a
// velocity growing linearly with depth, a layer over a faster half-space (direct and head
// waves) and a valley whose surface the cells follow, all at the command's default cell size
// (a quarter of a 2 m geophone spacing).
#include "tomo/eikonal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tomo/tomo_grid.h"

namespace quentaro {
namespace {

constexpr double cell = 0.5;

struct Medium {
    std::string name;
    std::vector<GridPoint> surface;
    std::function<double(double depth)> velocity;  // m/s at a depth below the surface
    std::function<double(GridPoint source, GridPoint at)> exactTime;
};

double constantTime(GridPoint s, GridPoint p) {
    return std::hypot(p.x - s.x, p.z - s.z) / 1500.0;
}

// A velocity v0 + g d at depth d: t = acosh(1 + g^2 r^2 / (2 v(source) v(point))) / g.
constexpr double v0 = 1000.0, gradient = 12.0;
double gradientTime(GridPoint s, GridPoint p) {
    const double r2 = (p.x - s.x) * (p.x - s.x) + (p.z - s.z) * (p.z - s.z);
    const double vs = v0 - gradient * s.z, vp = v0 - gradient * p.z;
    return std::acosh(1.0 + gradient * gradient * r2 / (2.0 * vs * vp)) / gradient;
}

TomoGrid gridOf(const Medium& medium) {
    return makeTomoGrid({0.0, 60.0, 16.0, cell}, medium.surface);
}

std::vector<double> slownessOf(const TomoGrid& grid, const Medium& medium) {
    std::vector<double> slowness(grid.cellCount(), 0.0);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            slowness[grid.cellAt(row, column)] =
                1.0 / medium.velocity(grid.surfaceZ(column) - grid.centreZ(row));
    return slowness;
}

// Every node of the model more than two cells from the source, within `tolerance`.
double largestRelativeError(const Medium& medium, double sourceX) {
    const TomoGrid grid = gridOf(medium);
    const GridPoint source = surfacePoint(grid, sourceX);
    const auto times = firstArrivalTimes(grid, slownessOf(grid, medium), source);
    double largest = 0.0;
    for (int row = 0; row <= grid.rows; ++row)
        for (int column = 0; column <= grid.columns; ++column) {
            const int inColumn = std::min(column, grid.columns - 1);
            const int leftColumn = std::max(column - 1, 0);
            const int top = std::min(grid.firstRow[inColumn], grid.firstRow[leftColumn]);
            // On a stepped surface the front goes round the steps' corners, which no straight
            // ray does: there the closed form holds from the row below the steps.
            if (row < top || (!medium.surface.empty() && row <= top + 1)) continue;
            const GridPoint node{grid.nodeX(column), grid.nodeZ(row)};
            if (std::hypot(node.x - source.x, node.z - source.z) <= 2.0 * cell) continue;
            const double exact = medium.exactTime(source, node);
            largest = std::max(largest, std::abs(times[grid.nodeAt(row, column)] - exact) / exact);
        }
    return largest;
}

TEST(FirstArrivalTimes, MatchClosedFormsBeyondTwoCellsOfTheSource) {
    const std::vector<Medium> media{
        {"constant velocity", {}, [](double) { return 1500.0; }, constantTime},
        {"linear gradient", {}, [](double d) { return v0 + gradient * d; }, gradientTime},
        // Star-shaped from the valley's floor: every straight ray from there stays inside.
        {"valley of constant velocity",
         {{0.0, 6.0}, {30.0, 0.0}, {60.0, 6.0}},
         [](double) { return 1500.0; },
         constantTime},
    };
    for (const Medium& medium : media) {
        for (const double sourceX : {30.0, 12.3}) {
            if (!medium.surface.empty() && sourceX != 30.0) continue;
            EXPECT_LT(largestRelativeError(medium, sourceX), 0.005)
                << medium.name << ", source at " << sourceX;
        }
    }
}

// 4 m of 600 m/s over 2000 m/s: the direct wave x / v1 and the head wave x / v2 + 2 H cos(i) / v1.
TEST(FirstArrivalTimes, GiveTheHeadWaveOfAFasterLayer) {
    constexpr double v1 = 600.0, v2 = 2000.0, thickness = 4.0;
    const TomoGrid grid = makeTomoGrid({0.0, 60.0, 16.0, cell}, {});
    std::vector<double> slowness(grid.cellCount());
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            slowness[grid.cellAt(row, column)] = -grid.centreZ(row) < thickness ? 1 / v1 : 1 / v2;
    const GridPoint source = surfacePoint(grid, 3.0);
    const auto times = firstArrivalTimes(grid, slowness, source);
    const double intercept = 2.0 * thickness * std::sqrt(1.0 / (v1 * v1) - 1.0 / (v2 * v2));
    int headWaves = 0;
    for (double x = source.x + 2.0 * cell + 0.25; x <= 60.0; x += 0.75) {
        const double offset = x - source.x;
        const double direct = offset / v1, head = offset / v2 + intercept;
        const double computed = timeAtPoint(grid, times, surfacePoint(grid, x));
        const double tolerance = head < direct ? 0.01 : 0.005;
        headWaves += head < direct;
        EXPECT_NEAR(computed, std::min(direct, head), tolerance * std::min(direct, head))
            << "at " << x;
    }
    EXPECT_GT(headWaves, 40);
}

TEST(FirstArrivalTimes, LeaveNodesAboveTheSurfaceUnreached) {
    const TomoGrid grid = makeTomoGrid({0.0, 20.0, 8.0, 1.0}, {{0.0, 0.0}, {20.0, -5.0}});
    const auto times =
        firstArrivalTimes(grid, std::vector<double>(grid.cellCount(), 1e-3), surfacePoint(grid, 0));
    EXPECT_TRUE(std::isinf(times[grid.nodeAt(0, grid.columns)]));
    EXPECT_TRUE(std::isfinite(times[grid.nodeAt(grid.firstRow.back(), grid.columns)]));
}

}  // namespace
}  // namespace quentaro
