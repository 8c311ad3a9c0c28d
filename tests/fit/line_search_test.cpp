// Lines first: the split of each shot's picks into branches, the constrained lines of both
// shots, their inversion to a plane model layer by layer, and the whole search, which on
// noise-free picks of random models of 2, 3 and 4 layers in both geometries finds each model to
// a ten-thousandth of every value. The picks are made in double precision, by the fit's forward
// model, from the model drawn; the search never sees the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "evaluation/model_evaluation.h"
#include "fit/count_search.h"
#include "fit/joint_lines.h"
#include "fit/line_inversion.h"
#include "support/fit_values.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

TEST(ShotSplits, ABrokenLineIsSplitWhereItBends) {
    // The direct wave through the shot, slowness 2, then lines of slowness 1 and 0.25 meeting
    // it at offsets 10 and 30.
    std::vector<BranchPoint> points;
    for (int at = 1; at <= 20; ++at) {
        const double x = 2.5 * at + 1.0;  // no pick on a bend
        points.push_back({x, std::min({2.0 * x, 10.0 + x, 32.5 + 0.25 * x})});
    }
    const ShotSums sums(points);
    const std::vector<ShotSplit> splits = bestSplits(sums, 3, 5);
    ASSERT_EQ(splits.size(), 5u);
    EXPECT_TRUE(splits.front().plausible);
    EXPECT_LT(splits.front().squares, 1e-18);
    EXPECT_EQ(splits.front().end[1], 3u);   // offsets 3.5 to 8.5
    EXPECT_EQ(splits.front().end[2], 11u);  // to 28.5
    EXPECT_EQ(splits.front().end[3], 20u);
    EXPECT_GT(splits[1].squares, 0.1);
    EXPECT_TRUE(bestSplits(ShotSums({points.begin(), points.begin() + 3}), 3, 5).empty());
}

// The deepest wave stops reaching before the far end, where the layer above is first again:
// direct wave, then the deepest's line, then two points on the middle layer's line. The best
// split gives those two to the middle layer, whose branch before the deepest's is empty.
TEST(ShotSplits, TheLayerAboveTheDeepestMayComeBackAtTheFarEnd) {
    std::vector<BranchPoint> points;
    for (int at = 1; at <= 16; ++at) {
        const double x = 5.0 * at;
        points.push_back({x, at <= 10 ? x : at <= 14 ? 46.0 + 0.1 * x : 20.0 + 0.6 * x});
    }
    const ShotSums sums(points);
    const std::vector<ShotSplit> splits = bestSplits(sums, 3, 3);
    ASSERT_FALSE(splits.empty());
    const ShotSplit& best = splits.front();
    EXPECT_TRUE(best.plausible);
    EXPECT_LT(best.squares, 1e-18);
    EXPECT_EQ(best.end[1], 10u);
    EXPECT_EQ(best.end[2], 10u);  // the middle layer's branch before the deepest's: empty
    EXPECT_EQ(best.end[3], 14u);
    EXPECT_EQ(best.trailing, 14u);
    EXPECT_EQ(layerSums(sums, best, 2, 3).count, 2.0);
    EXPECT_EQ(layerSums(sums, best, 3, 3).count, 4.0);
}

// The picks of a model in double precision, each the earliest wave's, with the layer of each.
struct ModelPicks {
    std::vector<FitPick> picks;
    std::array<std::array<int, 2>, 5> firstArrivals{};
};

ModelPicks picksOf(const FitModelValues& v, FitForwardModel forward, double spacing) {
    const FitLines lines = forward(v, FitNeed::arrivals);
    ModelPicks made;
    for (int geophone = 0; geophone < 24; ++geophone) {
        const double x = geophone * spacing;
        for (const bool fromA : {true, false}) {
            if ((fromA && geophone == 0) || (!fromA && geophone == 23)) continue;
            const FitArrival first = fitFirstArrival(lines, v.layerCount, fromA, x, v.spreadLength);
            made.picks.push_back({x, fromA, first.time});
            ++made.firstArrivals[static_cast<std::size_t>(first.layer)][fromA ? 0 : 1];
        }
    }
    return made;
}

bool everyLayerSeen(const ModelPicks& made, std::int16_t layers) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i)
        if (made.firstArrivals[i][0] < 3 || made.firstArrivals[i][1] < 3) return false;
    return true;
}

FitModelValues valuesOfSurvey(std::int16_t layers, std::uint32_t seed, Geometry geometry) {
    const ModelParameters p =
        testing::syntheticSurvey(layers, seed, 0.0f, testing::shortSpread, geometry).model;
    return testing::fitValuesOf(p, evaluateModel(p, geometry));
}

// The lines a model's picks give on their true branches are the model's lines, and inverted
// they are the model.
TEST(JointLines, TheLinesOfAModelInvertToIt) {
    for (const Geometry geometry : {Geometry::classic, Geometry::exact})
        for (std::int16_t layers = 2; layers <= 4; ++layers)
            for (std::uint32_t seed = 1; seed <= 6; ++seed) {
                const FitModelValues truth = valuesOfSurvey(layers, seed, geometry);
                const FitForwardModel forward = fitForwardModelFor(geometry);
                const FitLines lines = forward(truth, FitNeed::linesOnly);
                FitLineSet set;
                set.layerCount = layers;
                set.directSlowness = 1.0 / truth.velocity[1];
                set.interceptA = lines.interceptA;
                set.interceptB = lines.interceptB;
                set.reciprocal = lines.reciprocal;
                const FitModelValues inverted =
                    modelOfLines(set, truth.spreadLength, forward, testing::syntheticBounds);
                const std::string where = std::string(geometryName(geometry)) + ", " +
                                          std::to_string(layers) + " layers, seed " +
                                          std::to_string(seed);
                for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i)
                    EXPECT_NEAR(inverted.velocity[i], truth.velocity[i], 1e-9 * truth.velocity[i])
                        << where << ", V" << i;
                for (std::size_t m = 1; m < static_cast<std::size_t>(layers); ++m) {
                    EXPECT_NEAR(inverted.thicknessA[m], truth.thicknessA[m], 1e-7) << where;
                    EXPECT_NEAR(inverted.thicknessB[m], truth.thicknessB[m], 1e-7) << where;
                }
            }
}

// Picks on a known split of each shot give the model's own lines by the joint least squares.
TEST(JointLines, PicksOnTheirBranchesGiveTheModelsLines) {
    const FitModelValues truth = valuesOfSurvey(3, 2, Geometry::classic);
    const ModelPicks made = picksOf(truth, classicFitLines, truth.spreadLength / 23.0);
    ShotBranches shots;
    for (const FitPick& pick : made.picks)
        (pick.fromA ? shots.fromA : shots.fromB)
            .push_back(
                {pick.fromA ? pick.distance : truth.spreadLength - pick.distance, pick.time});
    for (auto* points : {&shots.fromA, &shots.fromB})
        std::sort(points->begin(), points->end(),
                  [](const BranchPoint& a, const BranchPoint& b) { return a.offset < b.offset; });
    const std::vector<FitLineSet> sets = bestLineSets(shots, 3, truth.spreadLength, 3);
    ASSERT_FALSE(sets.empty());
    const FitLines lines = classicFitLines(truth, FitNeed::linesOnly);
    EXPECT_NEAR(sets.front().directSlowness, 1.0 / truth.velocity[1], 1e-12);
    for (std::size_t i = 2; i <= 3; ++i) {
        EXPECT_NEAR(sets.front().interceptA[i], lines.interceptA[i], 1e-8) << i;
        EXPECT_NEAR(sets.front().interceptB[i], lines.interceptB[i], 1e-8) << i;
        EXPECT_NEAR(sets.front().reciprocal[i], lines.reciprocal[i], 1e-8) << i;
    }
}

// A refractor whose picks come from shot B only: its intercept at A is marked unseen, those at
// B and the reciprocal time are its line's. Inverted, its flat model (V2 2.5) and those of the
// velocities 2, 3 and 5 guessed for it make that line exactly (the guess 1.4 cannot: it would
// need a dip of 22 degrees, more than the thickness at B allows).
TEST(JointLines, ARefractorSeenFromOneShotLeavesItsOtherInterceptFree) {
    const double length = 100.0;
    // From B: the direct wave (slowness 1) to offset 30, then the refractor's line.
    const double interceptB = 20.0;
    const double reciprocal = 60.0;
    std::vector<BranchPoint> fromB;
    std::vector<BranchPoint> fromA;
    for (int at = 1; at <= 20; ++at) {
        const double v = 5.0 * at;
        fromB.push_back({v, std::min(v, interceptB + (reciprocal - interceptB) * v / length)});
        fromA.push_back({v, v});
    }
    const std::vector<FitLineSet> sets = bestLineSets({fromA, fromB}, 2, length, 1);
    ASSERT_EQ(sets.size(), 1u);
    const FitLineSet& lines = sets.front();
    EXPECT_TRUE(lines.unseen[2][0]);
    EXPECT_FALSE(lines.unseen[2][1]);
    EXPECT_NEAR(lines.interceptB[2], interceptB, 1e-9);
    EXPECT_NEAR(lines.reciprocal[2], reciprocal, 1e-9);
    const std::vector<FitModelValues> models =
        modelsOfLines(lines, length, classicFitLines, testing::syntheticBounds);
    std::vector<double> exact;
    for (const FitModelValues& model : models) {
        const FitLines made = classicFitLines(model, FitNeed::linesOnly);
        if (std::fabs(made.interceptB[2] - interceptB) < 1e-6 &&
            std::fabs(made.reciprocal[2] - reciprocal) < 1e-6)
            exact.push_back(model.velocity[2]);
    }
    ASSERT_EQ(exact.size(), 4u);
    EXPECT_NEAR(exact[0], 2.5, 1e-6);
    EXPECT_NEAR(exact[1], 2.0, 1e-9);
    EXPECT_NEAR(exact[2], 3.0, 1e-9);
    EXPECT_NEAR(exact[3], 5.0, 1e-9);
}

struct TableCase {
    Geometry geometry;
    std::int16_t layers;
    std::uint32_t firstSeed;
};

class NoiseFreeTable : public ::testing::TestWithParam<TableCase> {};

// 17 models a case, 12 cases: 204 models. Each model's every layer is the first arrival at 3
// picks or more from each shot; the fit ends below 0.001 ms RMS with every value within 1e-4.
TEST_P(NoiseFreeTable, EveryModelIsFoundToItsLastValues) {
    const TableCase c = GetParam();
    const FitForwardModel forward = fitForwardModelFor(c.geometry);
    int models = 0;
    for (std::uint32_t seed = c.firstSeed; models < 17; ++seed) {
        const FitModelValues truth = valuesOfSurvey(c.layers, seed, c.geometry);
        const ModelPicks made = picksOf(truth, forward, truth.spreadLength / 23.0);
        if (!everyLayerSeen(made, c.layers)) continue;
        ++models;
        const std::string where = std::string(geometryName(c.geometry)) + ", " +
                                  std::to_string(c.layers) + " layers, seed " +
                                  std::to_string(seed);
        const auto fitted = bestModelOfCount(made.picks, c.layers, truth.spreadLength, forward,
                                             testing::syntheticBounds, {});
        ASSERT_TRUE(fitted.has_value()) << where;
        const std::vector<double> residuals = residualsOf(made.picks, *fitted, forward);
        double squares = 0.0;
        for (const double r : residuals) squares += r * r;
        EXPECT_LT(std::sqrt(squares / static_cast<double>(residuals.size())), 0.001) << where;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(c.layers); ++i)
            EXPECT_NEAR(fitted->velocity[i], truth.velocity[i], 1e-4 * truth.velocity[i])
                << where << ", V" << i;
        for (std::size_t m = 1; m < static_cast<std::size_t>(c.layers); ++m) {
            EXPECT_NEAR(fitted->thicknessA[m], truth.thicknessA[m], 1e-4 * truth.thicknessA[m])
                << where << ", HA" << m;
            EXPECT_NEAR(fitted->thicknessB[m], truth.thicknessB[m], 1e-4 * truth.thicknessB[m])
                << where << ", HB" << m;
        }
    }
}

std::vector<TableCase> tableCases() {
    std::vector<TableCase> cases;
    for (const Geometry geometry : {Geometry::classic, Geometry::exact})
        for (std::int16_t layers = 2; layers <= 4; ++layers)
            for (const std::uint32_t firstSeed : {1u, 1001u})
                cases.push_back({geometry, layers, firstSeed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, NoiseFreeTable, ::testing::ValuesIn(tableCases()),
                         [](const ::testing::TestParamInfo<TableCase>& param) {
                             return std::string(geometryName(param.param.geometry)) +
                                    std::to_string(param.param.layers) + "Layers" +
                                    std::to_string(param.param.firstSeed);
                         });

}  // namespace
}  // namespace quentaro
