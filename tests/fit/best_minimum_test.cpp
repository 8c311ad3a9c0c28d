// The fit finds the best minimum it can: no start the user gives does better, one layer more
// never fits worse, and the same picks always give the same model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "fit/layer_fit.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

FitOutcome fitOf(const PickRows& picks, const ModelParameters& start,
                 std::optional<std::int16_t> layers) {
    return fitLayers(FitSetup{picks, start, Geometry::classic, layers}, testing::syntheticBounds);
}

ModelParameters spreadOnly(const ModelParameters& model) {
    ModelParameters spread = model;
    spread.layerVelocity.fill(0.0f);
    return spread;
}

std::string describe(std::int16_t layers, std::uint32_t seed) {
    return std::to_string(layers) + " layers, seed " + std::to_string(seed);
}

// Started from the true model, as `--model` would, the fit can do no better than from its own
// starts: within 1 % of the RMS and 0.01 ms.
TEST(FitBestMinimum, NoGivenStartDoesBetter) {
    for (std::int16_t layers = 2; layers <= 4; ++layers)
        for (std::uint32_t seed = 11; seed <= 18; ++seed) {
            const auto survey = testing::syntheticSurvey(layers, seed, 1.0f, testing::longSpread);
            const FitOutcome own = fitOf(survey.picks, spreadOnly(survey.model), layers);
            const FitOutcome given = fitOf(survey.picks, survey.model, layers);
            const double ownRms = own.candidates[own.chosen].misfit.rms;
            const double givenRms = given.candidates[given.chosen].misfit.rms;
            EXPECT_LE(ownRms, 1.01 * givenRms + 0.01) << describe(layers, seed);
        }
}

// The robust loss of the picks (the criterion less its penalty) never grows with the layer
// count: each count starts from the one below with a layer added.
TEST(FitBestMinimum, MoreLayersNeverFitWorse) {
    for (std::int16_t truth = 1; truth <= 4; ++truth)
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            const auto survey = testing::syntheticSurvey(truth, seed, 1.0f, testing::longSpread);
            const FitOutcome outcome = fitOf(survey.picks, spreadOnly(survey.model), std::nullopt);
            double previous = std::numeric_limits<double>::infinity();
            for (const FitCandidate& c : outcome.candidates) {
                if (!c.fitted) continue;
                const double loss =
                    c.criterion -
                    (3.0 * c.layerCount - 2.0) * std::log(static_cast<double>(c.misfit.counted));
                EXPECT_LE(loss, previous + 1e-3 * std::max(1.0, previous))
                    << describe(truth, seed) << ", fitted with " << c.layerCount;
                previous = loss;
            }
        }
}

// The same in the exact geometry, on picks traced by it with 1 ms of Gaussian noise.
TEST(FitBestMinimum, MoreLayersNeverFitWorseInTheExactGeometry) {
    const struct {
        std::int16_t layers;
        std::uint32_t seed;
    } cases[] = {{2, 2}, {2, 6}, {3, 1}, {3, 4}, {4, 2}};
    for (const auto& c : cases) {
        const ModelParameters truth = testing::syntheticSurvey(c.layers, c.seed).model;
        PickRows picks = testing::picksOfModel(truth, Geometry::exact);
        std::mt19937 random(c.seed);
        std::normal_distribution<float> noise(0.0f, 1.0f);
        for (PickRow& row : picks)
            for (float* time : {&row.forwardTime, &row.reverseTime})
                if (isPick(*time)) *time = std::max(*time + noise(random), 0.01f);
        const FitOutcome outcome =
            fitLayers(FitSetup{picks, spreadOnly(truth), Geometry::exact, std::nullopt},
                      testing::syntheticBounds);
        double previous = std::numeric_limits<double>::infinity();
        for (const FitCandidate& fit : outcome.candidates) {
            if (!fit.fitted) continue;
            const double loss =
                fit.criterion -
                (3.0 * fit.layerCount - 2.0) * std::log(static_cast<double>(fit.misfit.counted));
            EXPECT_LE(loss, previous + 1e-3 * std::max(1.0, previous))
                << describe(c.layers, c.seed) << ", fitted with " << fit.layerCount;
            previous = loss;
        }
    }
}

TEST(FitBestMinimum, TheSamePicksGiveTheSameModel) {
    const auto survey = testing::syntheticSurvey(4, 5, 1.0f, testing::longSpread);
    const FitOutcome first = fitOf(survey.picks, spreadOnly(survey.model), std::nullopt);
    const FitOutcome second = fitOf(survey.picks, spreadOnly(survey.model), std::nullopt);
    ASSERT_EQ(first.chosen, second.chosen);
    ASSERT_EQ(first.candidates.size(), second.candidates.size());
    for (std::size_t at = 0; at < first.candidates.size(); ++at) {
        const auto& a = first.candidates[at].parameters;
        const auto& b = second.candidates[at].parameters;
        EXPECT_EQ(a.layerVelocity, b.layerVelocity) << at;
        EXPECT_EQ(a.layerThickness, b.layerThickness) << at;
    }
}

}  // namespace
}  // namespace quentaro
