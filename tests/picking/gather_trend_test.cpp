// The trend of a gather's clear picks at a trace: between neighbours on its side of the
// source, beyond them along the nearest slope (held within what the slowest ground allows),
// nothing without two of them.
#include "picking/gather_trend.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

GatherPoint clear(double offset, double time) {
    return {offset, time, true};
}
GatherPoint unclear(double offset) {
    return {offset, std::nullopt, false};
}

TEST(GatherTrend, FromTheClearPicksOfTheSameSide) {
    const struct {
        const char* name;
        std::vector<GatherPoint> points;
        std::size_t index;
        std::optional<double> expected;
    } cases[] = {
        {"between", {clear(5, 0.010), unclear(10), clear(15, 0.020)}, 1, 0.015},
        {"beyond, along the nearest slope",
         {clear(5, 0.010), clear(10, 0.015), unclear(20)},
         2,
         0.025},
        {"the other side does not count",
         {clear(-10, 0.030), clear(-5, 0.010), unclear(5), clear(10, 0.015), clear(15, 0.0175)},
         2,
         0.0125},
        {"a falling slope is held level",
         {clear(5, 0.020), clear(10, 0.015), unclear(20)},
         2,
         0.015},
        {"a slope steeper than the slowest ground is held to it",
         {clear(5, 0.010), clear(10, 0.200), unclear(20)},
         2,
         0.200 + 10.0 / 100.0},
        {"one clear pick is no trend", {clear(5, 0.010), unclear(10)}, 1, std::nullopt},
        {"a pick at the source belongs to both sides",
         {clear(-10, 0.021), clear(0, 0.001), unclear(5), clear(10, 0.021)},
         2,
         0.011},
    };
    for (const auto& c : cases) {
        const auto trend = trendTime(c.points, c.index, 100.0);
        ASSERT_EQ(trend.has_value(), c.expected.has_value()) << c.name;
        if (trend) {
            EXPECT_NEAR(trend->time, *c.expected, 1e-12) << c.name;
        }
    }
}

}  // namespace
}  // namespace quentaro
