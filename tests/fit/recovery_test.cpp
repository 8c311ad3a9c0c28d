// The fit recovers the models its picks were made from: exactly without noise, within the
// noise's reach with it, and untroubled by one wild pick.
#include <gtest/gtest.h>

#include <cmath>

#include "evaluation/model_evaluation.h"
#include "fit/layer_fit.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

// 0.1 % or 0.01 units, whichever is larger.
bool closeEnough(float fitted, float truth) {
    // The two limits meet at a truth of 10: a truth of 2 allows 0.01, a truth of 50 allows 0.05.
    // The absolute part keeps the limit above zero when the truth is 0, and a NaN fit fails
    // because the comparison is then false.
    return std::fabs(fitted - truth) <= std::max(0.001f * std::fabs(truth), 0.01f);
}

// Fits the picks and returns a copy of the chosen candidate. With `layers` empty the count is left
// to the fit; with a number it is fixed.
FitCandidate fitted(const PickRows& picks, const ModelParameters& spread,
                    std::optional<std::int16_t> layers, Geometry geometry = Geometry::classic) {
    FitSetup setup{picks, spread, geometry, layers};
    // Callers pass the true model as `spread`, so its velocities must be cleared before the fit,
    // or the start would already hold the answers.
    setup.start.layerVelocity.fill(0.0f);  // only the spread is known
    const FitOutcome outcome = fitLayers(setup, testing::syntheticBounds);
    // With no candidates at() throws, so the test fails instead of reading past the end.
    return outcome.candidates.at(outcome.chosen);
}

std::string describe(std::int16_t layers, std::uint32_t seed) {
    return std::to_string(layers) + " layers, seed " + std::to_string(seed);
}

TEST(FitRecovery, NoiseFreePicksGiveTheModelBack) {
    for (std::int16_t layers = 1; layers <= 4; ++layers)
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const auto survey = testing::syntheticSurvey(layers, seed);
            const FitCandidate fit = fitted(survey.picks, survey.model, layers);
            const std::string where = describe(layers, seed);
            EXPECT_LT(fit.misfit.rms, 0.01) << where;
            // Velocities are compared up to index 4 whatever the layer count, so entries beyond
            // the fitted layers must match the model's too.
            for (std::size_t i = 1; i <= 4; ++i)
                EXPECT_TRUE(
                    closeEnough(fit.parameters.layerVelocity[i], survey.model.layerVelocity[i]))
                    << where << ": velocity " << i << " " << fit.parameters.layerVelocity[i]
                    << " for " << survey.model.layerVelocity[i];
            // Thicknesses stop one short of the layer count: 3 layers compare 1 and 2 at both
            // ends, 1 layer compares none.
            for (std::size_t m = 1; m < static_cast<std::size_t>(layers); ++m)
                for (End end : bothEnds)
                    EXPECT_TRUE(closeEnough(fit.parameters.layerThickness[m][end],
                                            survey.model.layerThickness[m][end]))
                        << where << ": thickness " << m << (end == endA ? "A " : "B ")
                        << fit.parameters.layerThickness[m][end] << " for "
                        << survey.model.layerThickness[m][end];
        }
}

TEST(FitRecovery, WithNoiseTheMisfitIsTheNoiseAndTheVelocitiesHold) {
    for (std::int16_t layers = 1; layers <= 4; ++layers)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            const auto survey = testing::syntheticSurvey(layers, seed, 1.0f, testing::longSpread);
            const FitCandidate fit = fitted(survey.picks, survey.model, layers);
            const std::string where = describe(layers, seed);
            // The misfit is held from both sides: for a noise of 1.0 it must lie between 0.8 and
            // 1.2. Too low a value would mean the fit follows the noise, too high a one that it
            // misses the model.
            EXPECT_NEAR(fit.misfit.rms, survey.noiseRms, 0.2 * survey.noiseRms) << where;
            // Only the velocities of the layers present are held here, to 5 %: a true 2.0 may come
            // back as 1.9 to 2.1.
            for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i)
                EXPECT_NEAR(fit.parameters.layerVelocity[i], survey.model.layerVelocity[i],
                            0.05f * survey.model.layerVelocity[i])
                    << where << ": velocity " << i;
        }
}

TEST(FitRecovery, TheLayerCountChosenIsTheModels) {
    for (std::int16_t layers = 1; layers <= 4; ++layers)
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            const auto clean = testing::syntheticSurvey(layers, seed);
            // The empty count makes the fit choose, first on clean picks and then on noisy ones
            // from the same seed.
            EXPECT_EQ(fitted(clean.picks, clean.model, std::nullopt).layerCount, layers)
                << describe(layers, seed);
            const auto noisy = testing::syntheticSurvey(layers, seed, 1.0f, testing::longSpread);
            EXPECT_EQ(fitted(noisy.picks, noisy.model, std::nullopt).layerCount, layers)
                << describe(layers, seed) << " with noise";
        }
}

TEST(FitRecovery, OneWildPickDoesNotPullTheModel) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        auto survey = testing::syntheticSurvey(3, seed);
        // One forward time, in the tenth row, is moved by 40; its reverse time and all other rows
        // stay as made.
        survey.picks[9].forwardTime += 40.0f;
        const FitCandidate fit = fitted(survey.picks, survey.model, 3);
        for (std::size_t i = 1; i <= 3; ++i)
            EXPECT_NEAR(fit.parameters.layerVelocity[i], survey.model.layerVelocity[i],
                        0.001f * survey.model.layerVelocity[i])
                << "seed " << seed << ": velocity " << i;
        // The wild pick still counts in the misfit, and its residual stays near the full 40. A
        // model pulled towards it by 1 would leave about 39 and fail.
        EXPECT_NEAR(fit.misfit.largest, 40.0, 0.1) << "seed " << seed;
    }
}

// Picks made in the exact geometry are fitted back in it. The classic model of the same
// values misses those picks, so only a fit in the exact lines can give the values back.
TEST(FitRecovery, PicksOfTheExactGeometryGiveItsModelBack) {
    const struct {
        std::int16_t layers;
        std::uint32_t seed;
    } cases[] = {{2, 2}, {2, 6}, {3, 1}, {3, 4}, {4, 2}, {4, 3}};
    for (const auto& c : cases) {
        // Only the model is kept from this survey; its picks are made anew below in the exact
        // geometry.
        const ModelParameters truth = testing::syntheticSurvey(c.layers, c.seed).model;
        const std::string where = describe(c.layers, c.seed);
        // A precondition on the chosen seeds, not on the fit: a case that falls short ends the
        // whole test here, before its picks are made.
        ASSERT_GE(testing::fewestFirstArrivals(truth, Geometry::exact), 3) << where;
        const PickRows picks = testing::picksOfModel(truth, Geometry::exact);
        const FitCandidate fit = fitted(picks, truth, c.layers, Geometry::exact);
        EXPECT_LT(fit.misfit.rms, 0.01) << where;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(c.layers); ++i)
            EXPECT_TRUE(closeEnough(fit.parameters.layerVelocity[i], truth.layerVelocity[i]))
                << where << ": velocity " << i << " " << fit.parameters.layerVelocity[i] << " for "
                << truth.layerVelocity[i];
        for (std::size_t m = 1; m < static_cast<std::size_t>(c.layers); ++m)
            for (End end : bothEnds)
                EXPECT_TRUE(closeEnough(fit.parameters.layerThickness[m][end],
                                        truth.layerThickness[m][end]))
                    << where << ": thickness " << m << (end == endA ? "A " : "B ")
                    << fit.parameters.layerThickness[m][end] << " for "
                    << truth.layerThickness[m][end];
        // No fit is made here: the true values go through the classic geometry and must miss the
        // limit the exact fit met above. A case where both geometries agreed that closely would
        // prove nothing.
        EXPECT_GT(misfitOf(evaluateModel(truth, Geometry::classic), picks).rms, 0.01) << where;
    }
}

}  // namespace
}  // namespace quentaro
