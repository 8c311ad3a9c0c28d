// A line whose first arrivals are those of slow ground over a fast layer (the direct wave and
// the head wave by their textbook formulas, with noise at the picks' errors): what a plain
// gradient fits worst. The start must stay within the velocities the model had, from the
// surface to the bottom of the grid, and so must the tomogram grown from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tomo/apparent_velocities.h"
#include "tomo/start_models.h"
#include "tomo/tomo_inversion.h"

namespace quentaro {
namespace {

constexpr double slowVelocity = 400.0, fastVelocity = 2400.0, layerDepth = 3.5;

double layeredTime(double offset) {
    const double delay =
        2.0 * layerDepth *
        std::sqrt(1.0 / (slowVelocity * slowVelocity) - 1.0 / (fastVelocity * fastVelocity));
    return std::min(offset / slowVelocity, offset / fastVelocity + delay);
}

struct LayeredLine {
    TomoGrid grid;
    std::vector<TomoPick> picks;
};

// 60 geophones a metre apart, a shot every 6 m and at both ends; the grid a third of the line
// deep, as the command makes it.
LayeredLine makeLayeredLine() {
    LayeredLine line{makeTomoGrid({0.0, 59.0, 20.0, 1.0}, {}), {}};
    std::mt19937 random(60);
    std::normal_distribution<double> noise;
    std::size_t shot = 0;
    for (double shotX = 0.0; shotX <= 60.0; shotX += 6.0, ++shot)
        for (int g = 0; g < 60; ++g) {
            const double x = std::min(shotX, 59.0), offset = std::abs(g - x);
            if (offset == 0.0) continue;
            const double time = layeredTime(offset), error = 0.0005 + 0.01 * time;
            line.picks.push_back({shot, surfacePoint(line.grid, x), surfacePoint(line.grid, g),
                                  time + error * noise(random), error});
        }
    return line;
}

const LayeredLine& layeredLine() {
    static const LayeredLine line = makeLayeredLine();
    return line;
}

TEST(SlowOverFast, TheApparentVelocitiesAreThoseOfTheLayers) {
    const auto apparent = apparentVelocities(layeredLine().picks);
    ASSERT_TRUE(apparent);
    EXPECT_NEAR(apparent->nearVelocity, slowVelocity, 0.1 * slowVelocity);
    EXPECT_NEAR(apparent->farVelocity, fastVelocity, 0.1 * fastVelocity);
    EXPECT_GT(apparent->farOffset, 20.0);
}

// The velocity of every cell of the model, from the top down.
std::vector<double> velocities(const TomoGrid& grid, const std::vector<double>& slowness) {
    std::vector<double> result;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column)
            if (grid.inModel(row, column))
                result.push_back(1.0 / slowness[grid.cellAt(row, column)]);
    return result;
}

TEST(SlowOverFast, TheStartKeepsToTheLayersVelocities) {
    const LayeredLine& line = layeredLine();
    const VelocityGradient start = fitVelocityGradient(line.picks);
    EXPECT_NEAR(start.surfaceVelocity, slowVelocity, 0.3 * slowVelocity);
    const auto v = velocities(line.grid, gradientSlowness(line.grid, start));
    EXPECT_GT(*std::min_element(v.begin(), v.end()), 0.7 * slowVelocity);
    EXPECT_LT(*std::max_element(v.begin(), v.end()), 1.3 * fastVelocity);
    EXPECT_NEAR(v.back(), fastVelocity, 0.25 * fastVelocity) << "at the bottom of the grid";
}

TEST(SlowOverFast, TheTomogramKeepsToThemToo) {
    const LayeredLine& line = layeredLine();
    TomoSettings settings;
    settings.threads = 2;
    const Tomogram tomogram =
        invertPicks(line.grid, line.picks,
                    gradientSlowness(line.grid, fitVelocityGradient(line.picks)), settings);
    EXPECT_LT(tomogram.iterations.back().chi2, 1.5);
    const auto v = velocities(line.grid, tomogram.slowness);
    EXPECT_LT(*std::max_element(v.begin(), v.end()), 1.3 * fastVelocity);
    // The covered cells well inside each layer, under the middle of the line.
    std::vector<double> errors;
    for (int row = 0; row < line.grid.rows; ++row)
        for (int column = columnOf(line.grid, 12.0); column <= columnOf(line.grid, 47.0);
             ++column) {
            const std::size_t cell = line.grid.cellAt(row, column);
            const double depth = -line.grid.centreZ(row);
            if (tomogram.coverage[cell] <= 0.0 || std::abs(depth - layerDepth) < 1.5) continue;
            const double exact = depth < layerDepth ? slowVelocity : fastVelocity;
            errors.push_back(std::abs(1.0 / tomogram.slowness[cell] - exact) / exact);
        }
    ASSERT_GT(errors.size(), 100u);
    std::sort(errors.begin(), errors.end());
    EXPECT_LT(errors[errors.size() / 2], 0.15);
}

}  // namespace
}  // namespace quentaro
