// The tomogram of a synthetic line whose picks come from shortest paths on a fine graph (a
// method apart from the program's), with noise at their stated errors: a layer with a velocity
// gradient over a faster one, their interface sloping and undulating. The tomogram must fit the
// picks to a chi-squared near 1, give the velocities of the covered cells away from the
// interface, and put the iso-velocity line between the layers near the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "support/shortest_path_times.h"
#include "tomo/start_models.h"
#include "tomo/tomo_inversion.h"

namespace quentaro {
namespace {

double interfaceDepth(double x) {
    return 4.0 + 0.06 * x + 0.8 * std::sin(x / 5.0);
}

double trueVelocity(double x, double depth) {
    const double interface = interfaceDepth(x);
    return depth < interface ? 500.0 + 40.0 * depth : 1800.0 + 30.0 * (depth - interface);
}

constexpr double isoVelocity = 1250.0;  // between the upper layer's ~700 and the lower's 1800

struct SyntheticLine {
    TomoGrid grid;
    std::vector<TomoPick> picks;
};

SyntheticLine makeSyntheticLine() {
    const std::vector<double> shots{0.0, 11.0, 23.0, 35.0, 46.0};
    SyntheticLine line{makeTomoGrid({0.0, 46.0, 14.0, 0.5}, {}), {}};
    std::vector<double> geophones;
    for (int g = 0; g < 24; ++g) geophones.push_back(2.0 * g);
    const testing::FineGraph graph{-1.0, 47.0, 16.0, 0.25, 5};
    std::mt19937 random(2027);
    std::normal_distribution<double> noise;
    for (std::size_t shot = 0; shot < shots.size(); ++shot) {
        const auto times = testing::shortestPathTimes(graph, trueVelocity, shots[shot], geophones);
        for (std::size_t g = 0; g < geophones.size(); ++g) {
            if (geophones[g] == shots[shot]) continue;
            const double error = 0.0005 + 0.01 * times[g];
            line.picks.push_back({shot, surfacePoint(line.grid, shots[shot]),
                                  surfacePoint(line.grid, geophones[g]),
                                  times[g] + error * noise(random), error});
        }
    }
    return line;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The depth at which the velocity down the column first passes isoVelocity, between centres.
double isoDepth(const TomoGrid& grid, const std::vector<double>& slowness, int column) {
    for (int row = grid.firstRow[column] + 1; row < grid.rows; ++row) {
        const double above = 1.0 / slowness[grid.cellAt(row - 1, column)];
        const double below = 1.0 / slowness[grid.cellAt(row, column)];
        if (above < isoVelocity && below >= isoVelocity) {
            const double f = (isoVelocity - above) / (below - above);
            return depthBelowSurface(grid, column, grid.centreZ(row - 1)) + f * grid.cell;
        }
    }
    return std::numeric_limits<double>::infinity();
}

// Made once for the tests that share it: the shortest paths are the slow part.
const SyntheticLine& syntheticLine() {
    static const SyntheticLine line = makeSyntheticLine();
    return line;
}

TEST(Tomography, RecoversALayeredLineFromIndependentPicks) {
    const SyntheticLine& line = syntheticLine();
    const TomoGrid& grid = line.grid;
    TomoSettings settings;
    settings.threads = 2;
    const Tomogram tomogram = invertPicks(
        grid, line.picks, gradientSlowness(grid, fitVelocityGradient(line.picks)), settings);
    EXPECT_GT(tomogram.iterations.back().chi2, 0.5);
    EXPECT_LT(tomogram.iterations.back().chi2, 1.3);
    EXPECT_GT(tomogram.iterations.front().chi2, 3.0) << "the start fits already";

    std::vector<double> errors;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const std::size_t cell = grid.cellAt(row, column);
            const double x = grid.centreX(column), depth = -grid.centreZ(row);
            if (tomogram.coverage[cell] <= 0.0 || std::abs(depth - interfaceDepth(x)) < 1.0)
                continue;
            const double exact = trueVelocity(x, depth);
            errors.push_back(std::abs(1.0 / tomogram.slowness[cell] - exact) / exact);
        }
    EXPECT_GT(errors.size(), 200u);
    EXPECT_LT(median(errors), 0.10);

    // Under the middle of the line, where rays from both sides reach the interface.
    std::vector<double> depthErrors;
    for (int column = columnOf(grid, 10.0); column <= columnOf(grid, 36.0); ++column) {
        const double exact = interfaceDepth(grid.centreX(column));
        depthErrors.push_back(std::abs(isoDepth(grid, tomogram.slowness, column) - exact) / exact);
    }
    EXPECT_LT(median(depthErrors), 0.10);
    EXPECT_LT(*std::max_element(depthErrors.begin(), depthErrors.end()), 0.25);
}

TEST(Tomography, GivesTheSameTomogramForAnyNumberOfThreads) {
    const SyntheticLine& line = syntheticLine();
    TomoSettings settings;
    settings.maxIterations = 1;
    const auto start = gradientSlowness(line.grid, fitVelocityGradient(line.picks));
    settings.threads = 1;
    const Tomogram one = invertPicks(line.grid, line.picks, start, settings);
    settings.threads = 3;
    const Tomogram three = invertPicks(line.grid, line.picks, start, settings);
    EXPECT_EQ(one.slowness, three.slowness);
    EXPECT_EQ(one.computedS, three.computedS);
    EXPECT_GT(one.iterations.size(), 1u);
}

TEST(Tomography, HoldsTheVelocitiesWithinTheirBounds) {
    const SyntheticLine& line = syntheticLine();
    TomoSettings settings;
    settings.maxIterations = 2;
    settings.minVelocity = 600.0;
    settings.maxVelocity = 1500.0;
    const auto start = gradientSlowness(line.grid, fitVelocityGradient(line.picks));
    const Tomogram tomogram = invertPicks(line.grid, line.picks, start, settings);
    double slowest = 1e9, fastest = 0.0;
    for (const double s : tomogram.slowness) {
        if (s == 0.0) continue;
        slowest = std::min(slowest, 1.0 / s);
        fastest = std::max(fastest, 1.0 / s);
    }
    EXPECT_GE(slowest, 600.0 * (1.0 - 1e-12));
    EXPECT_LE(fastest, 1500.0 * (1.0 + 1e-12));
    EXPECT_GT(fastest, 1400.0);  // the bound was reached, not merely respected
}

}  // namespace
}  // namespace quentaro
