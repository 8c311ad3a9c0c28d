// The fit on profiles like real ones, over a refractor that bends, with noise and wild picks:
// the residuals the bend leaves are the model's error, not bad picks, so only the wild picks are
// outliers; every count asked for is given; the report says that the interfaces are not plane;
// and no model the user starts from does better than the fit's own starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fit/layer_fit.h"
#include "report/fit_report.h"
#include "support/bent_profile.h"

namespace quentaro {
namespace {

const std::vector<testing::WildPick> threeWildPicks{
    {7, endA, 10.0f}, {15, endB, -8.0f}, {20, endA, 12.0f}};

FitOutcome fitOf(const testing::BentProfile& profile, std::optional<std::int16_t> layers,
                 Geometry geometry = Geometry::classic) {
    return fitLayers(FitSetup{profile.picks, profile.spread, geometry, layers});
}

bool isWild(const PickResidual& r, const std::vector<testing::WildPick>& wild) {
    return std::any_of(wild.begin(), wild.end(), [&r](const testing::WildPick& w) {
        return w.row == r.row && w.shot == r.shot;
    });
}

// Bends of 0.6 to 1 m under 0.2 ms of noise leave residuals of several times the picks' own
// scatter: every outlier is a wild pick and every wild pick an outlier.
TEST(BentProfileFit, OnlyTheWildPicksAreOutliers) {
    for (const float amplitude : {0.6f, 0.8f, 1.0f})
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            testing::BentShape shape;
            shape.amplitude = amplitude;
            shape.wild = threeWildPicks;
            const auto profile = testing::bentProfile(shape, seed);
            const FitOutcome outcome = fitOf(profile, std::int16_t{2});
            const FitCandidate& fit = outcome.candidates[outcome.chosen];
            const std::string where =
                "bend " + std::to_string(amplitude) + ", seed " + std::to_string(seed);
            EXPECT_EQ(fit.outliers.size(), threeWildPicks.size()) << where;
            for (const PickResidual& r : fit.outliers) EXPECT_TRUE(isWild(r, shape.wild)) << where;
            EXPECT_GT(fit.robustScale, 1.5 * outcome.scatter) << where;
            const auto note = planeNote(outcome, fit);
            ASSERT_TRUE(note.has_value()) << where;
            EXPECT_NE(note->find("the interfaces are not plane along this spread; `quentaro "
                                 "depths` gives the depth under every geophone"),
                      std::string::npos)
                << *note;
        }
}

// On a plane refractor the model explains the picks to their noise: no note.
TEST(BentProfileFit, APlaneRefractorGetsNoNote) {
    testing::BentShape shape;
    shape.amplitude = 0.0f;
    shape.wild = threeWildPicks;
    const FitOutcome outcome = fitOf(testing::bentProfile(shape, 4), std::int16_t{2});
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    EXPECT_FALSE(planeNote(outcome, fit).has_value())
        << fit.robustScale << " against " << outcome.scatter;
    EXPECT_EQ(fit.outliers.size(), threeWildPicks.size());
}

// Every count asked for gives its model, whatever it leaves undetermined; left to choose, the
// fit explains the picks.
TEST(BentProfileFit, EveryCountAskedForIsGiven) {
    testing::BentShape shape;
    shape.amplitude = 1.0f;
    shape.wild = threeWildPicks;
    const auto profile = testing::bentProfile(shape, 5);
    for (std::int16_t layers = 1; layers <= 4; ++layers) {
        const FitOutcome outcome = fitOf(profile, layers);
        ASSERT_EQ(outcome.candidates.size(), 1u);
        EXPECT_TRUE(outcome.candidates.front().fitted) << layers;
        EXPECT_TRUE(outcome.unexplained.empty()) << layers;
    }
    const FitOutcome chosen = fitOf(profile, std::nullopt);
    EXPECT_TRUE(chosen.unexplained.empty()) << chosen.unexplained;
    EXPECT_GE(chosen.candidates[chosen.chosen].layerCount, 2);
}

// Started from the fit's own answer, or from it moved by 20 % as a user's guess, the fit ends
// no better than from its own starts, within 1 % of the RMS and 0.01 ms; one layer more never
// fits worse, by the program's own single-precision model.
void expectOwnStartsBest(Geometry geometry, std::uint32_t lastSeed) {
    for (std::uint32_t seed = 1; seed <= lastSeed; ++seed) {
        testing::BentShape shape;
        shape.amplitude = 0.8f;
        shape.wild = threeWildPicks;
        const auto profile = testing::bentProfile(shape, seed);
        double previous = INFINITY;
        for (std::int16_t layers = 1; layers <= 3; ++layers) {
            const FitOutcome own = fitOf(profile, layers, geometry);
            const FitCandidate& fit = own.candidates[own.chosen];
            EXPECT_LE(fit.quality, previous + 1e-6) << seed << ", " << layers;
            previous = fit.quality;
            for (const float factor : {1.0f, 0.8f, 1.2f}) {
                testing::BentProfile started = profile;
                started.spread = fit.parameters;
                for (float& v : started.spread.layerVelocity) v *= factor;
                const FitOutcome given = fitOf(started, layers, geometry);
                EXPECT_LE(fit.misfit.rms, 1.01 * given.candidates[given.chosen].misfit.rms + 0.01)
                    << seed << ", " << layers << ", start x" << factor;
            }
        }
    }
}

TEST(BentProfileFit, NoGivenStartDoesBetterAndMoreLayersNeverFitWorse) {
    expectOwnStartsBest(Geometry::classic, 4);
}

TEST(BentProfileFit, NoGivenStartDoesBetterAndMoreLayersNeverFitWorseInTheExactGeometry) {
    expectOwnStartsBest(Geometry::exact, 2);
}

}  // namespace
}  // namespace quentaro
