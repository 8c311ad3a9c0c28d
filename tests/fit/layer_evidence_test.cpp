// What the picks determine of a fitted model: a layer that arrives first at too few picks is
// not determined and never chosen by itself, wild picks are outliers that do not change the
// layer count, and a model that leaves many of its picks as outliers is still given when its
// count is asked for, but explains nothing when the count is left to the fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "evaluation/model_evaluation.h"
#include "fit/fit_evidence.h"
#include "fit/fit_uncertainty.h"
#include "fit/layer_fit.h"
#include "support/fit_values.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

FitOutcome fitOf(const PickRows& picks, const ModelParameters& model,
                 std::optional<std::int16_t> layers) {
    ModelParameters spread = model;
    spread.layerVelocity.fill(0.0f);
    return fitLayers(FitSetup{picks, spread, Geometry::classic, layers}, testing::syntheticBounds);
}

// Picks of 2 layers fitted with 3 and 4: the extra layers fit the picks no better, so some
// value of theirs is not determined (a layer first at too few picks, or a thickness whose error
// exceeds it), said so in words, and --layers auto takes 2.
TEST(FitEvidence, ALayerThePicksDoNotSeeIsNotDetermined) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        const auto survey = testing::syntheticSurvey(2, seed);
        const FitOutcome outcome = fitOf(survey.picks, survey.model, std::nullopt);
        const FitCandidate& chosen = outcome.candidates[outcome.chosen];
        EXPECT_EQ(chosen.layerCount, 2) << seed;
        EXPECT_TRUE(chosen.notDetermined.empty()) << seed;
        EXPECT_GE(chosen.firstArrivals[2][endA] + chosen.firstArrivals[2][endB], 6) << seed;
        for (const FitCandidate& c : outcome.candidates) {
            if (c.layerCount <= 2) continue;
            ASSERT_TRUE(c.fitted) << seed;
            EXPECT_FALSE(c.notDetermined.empty()) << seed << ", " << c.layerCount;
            EXPECT_FALSE(c.taken) << seed;
            EXPECT_NE(c.why.find("not determined"), std::string::npos) << c.why;
        }
        const FitOutcome three = fitOf(survey.picks, survey.model, 3);
        const FitCandidate& asked = three.candidates[three.chosen];
        EXPECT_EQ(asked.layerCount, 3);
        EXPECT_FALSE(asked.notDetermined.empty()) << seed;
        EXPECT_TRUE(std::any_of(asked.warnings.begin(), asked.warnings.end(),
                                [](const std::string& w) {
                                    return w.find("is not determined") != std::string::npos ||
                                           w.find("its velocity is not determined") !=
                                               std::string::npos;
                                }))
            << seed;
    }
}

// The counts of first arrivals are those of the picks' own model, counted by a second way: the
// layer of each residual the program's model gives.
TEST(FitEvidence, FirstArrivalsAreCountedPerLayerAndShot) {
    const auto survey = testing::syntheticSurvey(3, 4);
    const FitOutcome outcome = fitOf(survey.picks, survey.model, 3);
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    const Misfit truth = misfitOf(evaluateModel(survey.model, Geometry::classic), survey.picks);
    std::array<std::array<int, 2>, 5> expected{};
    for (const PickResidual& r : truth.residuals)
        if (r.onSpread) ++expected[static_cast<std::size_t>(r.layer)][r.shot];
    EXPECT_EQ(fit.firstArrivals, expected);
}

// One wild pick of +30 ms forward or -30 ms reverse on a clean 3-layer profile: the robust
// criterion keeps 3 layers and the pick is listed as an outlier with its residual.
TEST(FitEvidence, OneWildPickNeitherChangesTheCountNorHides) {
    const struct {
        std::size_t row;
        End shot;
        float error;
    } cases[] = {{10, endA, 30.0f}, {6, endB, -30.0f}, {17, endA, 30.0f}, {15, endB, -30.0f}};
    for (std::uint32_t seed = 1; seed <= 3; ++seed)
        for (const auto& c : cases) {
            auto survey = testing::syntheticSurvey(3, seed, 0.5f, testing::longSpread);
            float& time = c.shot == endA ? survey.picks[c.row - 1].forwardTime
                                         : survey.picks[c.row - 1].reverseTime;
            time += c.error;
            const std::string where =
                "seed " + std::to_string(seed) + ", row " + std::to_string(c.row);
            const FitOutcome outcome = fitOf(survey.picks, survey.model, std::nullopt);
            const FitCandidate& fit = outcome.candidates[outcome.chosen];
            EXPECT_EQ(fit.layerCount, 3) << where;
            const auto wild = std::find_if(
                fit.outliers.begin(), fit.outliers.end(),
                [&c](const PickResidual& r) { return r.row == c.row && r.shot == c.shot; });
            ASSERT_NE(wild, fit.outliers.end()) << where;
            EXPECT_NEAR(wild->residual, c.error, 3.0f) << where;
            EXPECT_LE(fit.outliers.size(), 3u) << where;
        }
}

// The forward picks from geophone 11 on are 10 ms late, as if a cycle were skipped, and every
// other reverse pick is too: a first arrival cannot jump, let alone back and forth, so every
// layered model leaves over a quarter of the picks outliers. (A skip of the forward shot alone
// a model of 4 layers follows, but for 6 picks at the jump.) Asked for 2 layers, the fit gives
// them with the late picks listed; left to choose, it says that no count explains the picks,
// and still gives its best candidate for the report.
TEST(FitEvidence, AModelWithManyOutliersIsGivenButExplainsNothing) {
    auto survey = testing::syntheticSurvey(2, 2);
    for (std::size_t row = 11; row <= survey.picks.size(); ++row)
        survey.picks[row - 1].forwardTime += 10.0f;
    for (std::size_t row = 1; row <= survey.picks.size(); row += 2)
        survey.picks[row - 1].reverseTime += 10.0f;
    const FitOutcome asked = fitOf(survey.picks, survey.model, std::int16_t{2});
    EXPECT_TRUE(asked.unexplained.empty());
    EXPECT_EQ(asked.candidates[asked.chosen].layerCount, 2);
    EXPECT_GE(asked.candidates[asked.chosen].outliers.size(), 10u);
    const FitOutcome chosen = fitOf(survey.picks, survey.model, std::nullopt);
    EXPECT_NE(chosen.unexplained.find("picks are outliers"), std::string::npos)
        << chosen.unexplained;
    EXPECT_LT(chosen.chosen, chosen.candidates.size());
}

}  // namespace
}  // namespace quentaro

namespace quentaro {
namespace {

// The picks as the fit takes them: each row's forward pick, then its reverse pick.
std::vector<FitPick> fitPicksOf(const PickRows& picks) {
    std::vector<FitPick> fitPicks;
    for (const PickRow& row : picks) {
        if (isPick(row.forwardTime))
            fitPicks.push_back(
                {static_cast<double>(row.distance), true, static_cast<double>(row.forwardTime)});
        if (isPick(row.reverseTime))
            fitPicks.push_back(
                {static_cast<double>(row.distance), false, static_cast<double>(row.reverseTime)});
    }
    return fitPicks;
}

// The evidence of the model `p` for `picks`, judged as a fitted candidate.
FitCandidate evidenceOf(const ModelParameters& p, const PickRows& picks, Geometry geometry) {
    const LayerModel model = evaluateModel(p, geometry);
    FitCandidate candidate;
    candidate.layerCount = model.layerCount;
    candidate.fitted = true;
    candidate.parameters = p;
    candidate.model = model;
    candidate.misfit = misfitOf(model, picks);
    addEvidence(candidate, testing::fitValuesOf(p, model), fitForwardModelFor(geometry),
                VelocityBounds{}, geometry);
    return candidate;
}

// The evidence of the true model of exact picks.
FitCandidate evidenceOfTheModel(const ModelParameters& p) {
    return evidenceOf(p, testing::picksOfModel(p, Geometry::exact), Geometry::exact);
}

// A wild pick of 5 ms on picks the model fits to their rounding: the report's outliers and
// the picks the standard errors leave out are the same, decided once.
TEST(FitEvidence, TheStandardErrorsLeaveOutExactlyTheListedOutliers) {
    const auto survey = testing::syntheticSurvey(2, 1);
    PickRows picks = survey.picks;
    picks[5].forwardTime += 5.0f;
    const LayerModel model = evaluateModel(survey.model, Geometry::classic);
    const FitModelValues values = testing::fitValuesOf(survey.model, model);
    const FitCandidate candidate = evidenceOf(survey.model, picks, Geometry::classic);
    ASSERT_EQ(candidate.outliers.size(), 1u);
    EXPECT_EQ(candidate.outliers.front().row, 6u);

    std::vector<FitPick> judged;
    const std::vector<FitPick> all = fitPicksOf(picks);
    for (std::size_t k = 0; k < all.size(); ++k) {
        const PickResidual& r = candidate.misfit.residuals[k];
        const bool listed =
            std::any_of(candidate.outliers.begin(), candidate.outliers.end(),
                        [&r](const PickResidual& o) { return o.row == r.row && o.shot == r.shot; });
        if (!listed) judged.push_back(all[k]);
    }
    const FitErrors expected =
        standardErrorsOf(judged, values, classicFitLines, candidate.robustScale);
    for (std::size_t i = 1; i <= 2; ++i)
        EXPECT_EQ(candidate.errors.velocity[i], expected.velocity[i]) << i;
    EXPECT_EQ(candidate.errors.thicknessA[1], expected.thicknessA[1]);
    EXPECT_EQ(candidate.errors.thicknessB[1], expected.thicknessB[1]);
}

// In the exact geometry a steep base under a slight velocity rise leaves layer 2 no head wave
// toward A: such a model is never chosen as having 2 layers by itself.
TEST(FitEvidence, AModelWhoseDeepestWaveCannotExistIsNotChosenByItself) {
    ModelParameters p;
    setGeophoneCount(p, 24.0f);
    p.geophoneSpacing = 2.0f;
    p.layerVelocity = {0.0f, 1.0f, 1.05f, 0.0f, 0.0f};
    p.layerThickness[1] = {1.0f, 80.0f};
    ASSERT_TRUE(evaluateModel(p, Geometry::exact).waveImpossible[2]);
    const FitCandidate candidate = evidenceOfTheModel(p);
    EXPECT_NE(candidate.rejection.find("the head wave of layer 2 cannot exist"), std::string::npos)
        << candidate.rejection;
}

// Layer 2 thins toward A until interface 2 would cross interface 1 just beyond end A: the head
// wave of layer 3 comes up from the shot at B only, first at seven geophones, and stops reaching
// short of end A, where layer 2's wave is first again: from B the branches are not in the order
// of their layers. That shot's picks show the layer, so the model may be chosen, and a fit asked
// for 3 layers finds a model as good from its own starts.
TEST(FitEvidence, ADeepestWaveThatReachesFromOneShotOnlyIsALayer) {
    ModelParameters p;
    setGeophoneCount(p, 24.0f);
    p.geophoneSpacing = 5.0f;
    p.layerVelocity = {0.0f, 1.0f, 3.3f, 13.0f, 0.0f};
    p.layerThickness[1] = {16.0f, 40.0f};
    p.layerThickness[2] = {1.0f, 39.0f};
    const LayerModel model = evaluateModel(p, Geometry::exact);
    ASSERT_FALSE(model.waveImpossible[3]);
    ASSERT_TRUE(model.lineUnreached[3][endA]);
    ASSERT_FALSE(model.lineUnreached[3][endB]);
    const FitCandidate candidate = evidenceOfTheModel(p);
    EXPECT_EQ(candidate.rejection.find("cannot exist"), std::string::npos) << candidate.rejection;
    EXPECT_GE(candidate.firstArrivals[3][endB], 3);
    EXPECT_EQ(candidate.firstArrivals[3][endA], 0);

    ModelParameters spread = p;
    spread.layerVelocity.fill(0.0f);
    const FitOutcome outcome = fitLayers(FitSetup{testing::picksOfModel(p, Geometry::exact), spread,
                                                  Geometry::exact, std::int16_t{3}},
                                         testing::syntheticBounds);
    const FitCandidate& chosen = outcome.candidates[outcome.chosen];
    EXPECT_EQ(chosen.layerCount, 3);
    EXPECT_LT(chosen.misfit.rms, 0.05);
}

}  // namespace
}  // namespace quentaro
