// The parts of the fit: the double-precision forward model against the program's own, and the
// spread made from picks.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "evaluation/first_arrivals.h"
#include "evaluation/model_evaluation.h"
#include "fit/fit_forward_model.h"
#include "fit/fit_spread.h"
#include "model/ray_geometry.h"
#include "support/fit_values.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

// Both geometries' lines are the program's own model of the same geometry, in double precision.
TEST(FitForwardModel, TheLinesAreTheProgramsInDoublePrecision) {
    for (const Geometry geometry : {Geometry::classic, Geometry::exact})
        for (std::int16_t layers = 1; layers <= 4; ++layers)
            for (std::uint32_t seed = 1; seed <= 5; ++seed) {
                const ModelParameters p = testing::syntheticSurvey(layers, seed).model;
                const LayerModel model = evaluateModel(p, geometry);
                const FitModelValues v = testing::fitValuesOf(p, model);
                const FitLines lines = fitForwardModelFor(geometry)(v, FitNeed::arrivals);
                const std::string where = std::string(geometryName(geometry)) + ", " +
                                          std::to_string(layers) + " layers, seed " +
                                          std::to_string(seed);
                for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i) {
                    const double scale = 1e-5 * static_cast<double>(model.farEndTime[i][endA]);
                    EXPECT_EQ(lines.impossible[i], model.waveImpossible[i]) << where;
                    EXPECT_NEAR(lines.interceptA[i],
                                static_cast<double>(model.interceptTime[i][endA]), scale)
                        << where;
                    EXPECT_NEAR(lines.interceptB[i],
                                static_cast<double>(model.interceptTime[i][endB]), scale)
                        << where;
                    EXPECT_NEAR(lines.reciprocal[i], static_cast<double>(model.farEndTime[i][endA]),
                                scale)
                        << where;
                }
            }
}

// A wave that cannot exist is never the first arrival, however early its line would be.
TEST(FitForwardModel, AnImpossibleWaveIsNoFirstArrival) {
    FitModelValues v;
    v.layerCount = 3;
    v.spreadLength = 100.0;
    v.velocity = {0.0, 1.0, 1.0, 2.0};  // layer 2 no faster than layer 1: no head wave
    v.thicknessA = {0.0, 10.0, 10.0};
    v.thicknessB = {0.0, 10.0, 10.0};
    const FitLines lines = exactFitLines(v, FitNeed::arrivals);
    ASSERT_TRUE(lines.impossible[2]);
    ASSERT_FALSE(lines.impossible[3]);
    EXPECT_EQ(fitFirstArrival(lines, 3, true, 50.0, 100.0).layer, 1);
    EXPECT_EQ(fitFirstArrival(lines, 3, true, 100.0, 100.0).layer, 3);
    EXPECT_EQ(fitFirstArrival(lines, 3, false, 0.0, 100.0).layer, 3);
}

// Random exact models with converging interfaces, where a wave's real path ends within the
// spread or exists from one shot only: at every geophone the fit takes the first arrival the
// display draws, layer and time. Without the reach the fit would take a wave that never comes
// up there, in some of these models; the test counts those to show they are among them.
TEST(FitForwardModel, AWaveIsAFirstArrivalOnlyWhereTheDisplayDrawsIt) {
    std::mt19937 random(2027);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int compared = 0;
    int decidedByReach = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        ModelParameters p;
        setGeophoneCount(p, 24.0f);
        p.geophoneSpacing = 5.0f;
        const std::int16_t layers = trial % 2 == 0 ? 3 : 4;
        p.layerVelocity[1] = 1.0f;
        for (std::size_t i = 2; i <= static_cast<std::size_t>(layers); ++i)
            p.layerVelocity[i] = std::round(p.layerVelocity[i - 1] *
                                            static_cast<float>(11.0 + 30.0 * unit(random))) /
                                 10.0f;
        for (std::size_t m = 1; m < static_cast<std::size_t>(layers); ++m)
            p.layerThickness[m] = {static_cast<float>(std::round(1.0 + 40.0 * unit(random))),
                                   static_cast<float>(std::round(1.0 + 40.0 * unit(random)))};
        LayerModel model;
        try {
            model = evaluateModel(p, Geometry::exact);
        } catch (const ModelRefused&) {
            continue;
        }
        const FitModelValues v = testing::fitValuesOf(p, model);
        const FitLines lines = exactFitLines(v, FitNeed::arrivals);
        const FitLines linesAlone = exactFitLines(v, FitNeed::linesOnly);
        for (const End shot : bothEnds)
            for (int geophone = 0; geophone < 24; ++geophone) {
                const float x = 5.0f * static_cast<float>(geophone);
                const Arrival drawn = firstArrival(model, shot, x);
                const FitArrival fit = fitFirstArrival(lines, layers, shot == endA,
                                                       static_cast<double>(x), v.spreadLength);
                const std::string where = "trial " + std::to_string(trial) + ", shot " +
                                          (shot == endA ? "A" : "B") + ", x " + std::to_string(x);
                EXPECT_NEAR(fit.time, static_cast<double>(drawn.time),
                            1e-5 * static_cast<double>(model.farEndTime[1][endA]))
                    << where;
                // Two waves may tie within single precision; the time decides then.
                const double drawnWaveTime = fitLineTime(lines, drawn.layer, shot == endA,
                                                         static_cast<double>(x), v.spreadLength);
                if (std::fabs(drawnWaveTime - fit.time) > 1e-4) {
                    EXPECT_EQ(fit.layer, drawn.layer) << where;
                }
                ++compared;
                const FitArrival alone = fitFirstArrival(linesAlone, layers, shot == endA,
                                                         static_cast<double>(x), v.spreadLength);
                if (alone.time < fit.time - 1e-3) ++decidedByReach;
            }
    }
    EXPECT_GT(compared, 50000);
    EXPECT_GT(decidedByReach, 20);
}

TEST(FitSpread, PicksGiveTheSpreadThatReachesTheFarthestOne) {
    const struct {
        std::size_t rows;
        float farthest;
        float count;
    } cases[] = {
        {12, 63.04788f, 12.0f}, {13, 63.04788f, 24.0f}, {24, 230.0f, 24.0f}, {3, 0.1f, 12.0f}};
    for (const auto& c : cases) {
        PickRows picks;
        for (std::size_t row = 0; row < c.rows; ++row)
            picks.push_back({c.farthest * static_cast<float>(row) / static_cast<float>(c.rows - 1),
                             1.0f + static_cast<float>(row), 0.0f});
        const ModelParameters spread = spreadOfPicks(picks);
        EXPECT_EQ(spread.geophoneCount, c.count) << c.rows;
        EXPECT_GE(spreadLengthOf(spread, ErrorLocation::rayGeometry), c.farthest) << c.rows;
        EXPECT_NO_THROW(checkPicksOnSpread(picks, spread)) << c.rows;
    }
    EXPECT_THROW(spreadOfPicks({{10.0f, 0.0f, 0.0f}}), FitRefused);
    EXPECT_THROW(spreadOfPicks({{0.0f, 5.0f, 0.0f}}), FitRefused);
}

// Off-end shots: the reverse picks were timed from the reverse shot, so the model's end B stands
// there, beyond the last geophone.
TEST(FitSpread, AFileThatNamesItsShotsSpansShotToShot) {
    const PickRows picks{{5.0f, 2.5f, 27.5f}, {55.0f, 27.5f, 2.5f}};
    EXPECT_EQ(spreadLengthOf(spreadOfPicks(picks, 60.0f), ErrorLocation::rayGeometry), 60.0f);
    EXPECT_EQ(spreadLengthOf(spreadOfPicks(picks), ErrorLocation::rayGeometry), 55.0f);
}

}  // namespace
}  // namespace quentaro

namespace quentaro {
namespace {

TEST(FitSpread, ASpreadBeyondTheFloatRangeIsRefused) {
    ModelParameters spread;
    spread.geophoneSpacing = 1e38f;
    EXPECT_THROW(checkPicksOnSpread({{1.0f, 2.0f, 3.0f}}, spread), FitRefused);
    // A spread as long as the largest float still holds the pick at its end.
    const PickRows farthest{{0.0f, 1.0f, 1.0f}, {FLT_MAX, 1.0f, 1.0f}};
    EXPECT_NO_THROW(checkPicksOnSpread(farthest, spreadOfPicks(farthest)));
}

}  // namespace
}  // namespace quentaro
