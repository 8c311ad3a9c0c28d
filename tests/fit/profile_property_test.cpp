// Seeded random profiles like real ones, in both geometries: a plane model of 2 to 4 layers whose
// deepest refractor bends (its delay under each geophone rising and falling along the spread),
// Gaussian noise and a few wild picks. On each, the fit from its own starts ends at least as
// well as from the true model given as a start, within 1 % of the RMS and 0.01 ms, and each
// layer more fits no worse than the count below.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "evaluation/model_evaluation.h"
#include "fit/layer_fit.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

struct ProfileCase {
    Geometry geometry;
    std::int16_t layers;
    std::uint32_t seed;
};

struct RandomProfile {
    ModelParameters truth;
    PickRows picks;
};

// The deepest refractor's bend, as the delay it adds under each geophone to the picks of its
// head wave: from both shots alike, so that the reciprocal times still agree.
float bendAt(float x, float amplitude, float wavelength, float phase) {
    return amplitude * std::sin(2.0f * std::numbers::pi_v<float> * x / wavelength + phase);
}

RandomProfile randomProfile(const ProfileCase& c) {
    const testing::SurveyShape& shape =
        c.seed % 2 == 0 ? testing::shortSpread : testing::longSpread;
    auto survey = testing::syntheticSurvey(c.layers, c.seed, 0.3f, shape, c.geometry);
    std::mt19937 random(c.seed * 7919u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const LayerModel model = evaluateModel(survey.model, c.geometry);
    const float length = model.spreadLength;
    const float amplitude = 0.4f + 0.6f * unit(random);
    const float wavelength = length * (0.6f + unit(random));
    const float phase = 6.0f * unit(random);
    for (const PickResidual& r : misfitOf(model, survey.picks).residuals) {
        if (r.layer != c.layers) continue;
        PickRow& row = survey.picks[r.row - 1];
        float& time = r.shot == endA ? row.forwardTime : row.reverseTime;
        time += bendAt(r.distance, amplitude, wavelength, phase);
    }
    std::uniform_int_distribution<std::size_t> anyRow(1, survey.picks.size() - 2);
    for (int wild = 0; wild < 3; ++wild) {
        PickRow& row = survey.picks[anyRow(random)];
        float& time = wild % 2 == 0 ? row.forwardTime : row.reverseTime;
        time = std::max(time + (wild == 1 ? -1.0f : 1.0f) * (8.0f + 8.0f * unit(random)), 0.1f);
    }
    return {survey.model, survey.picks};
}

FitOutcome fitOf(const RandomProfile& profile, const ModelParameters& start, Geometry geometry,
                 std::optional<std::int16_t> layers) {
    return fitLayers(FitSetup{profile.picks, start, geometry, layers}, testing::syntheticBounds);
}

class RandomProfiles : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(RandomProfiles, OwnStartsFitAsWellAsTheTrueModelAndMoreLayersNoWorse) {
    const ProfileCase c = GetParam();
    const RandomProfile profile = randomProfile(c);
    ModelParameters spread = profile.truth;
    spread.layerVelocity.fill(0.0f);
    const FitOutcome own = fitOf(profile, spread, c.geometry, std::nullopt);
    double previous = std::numeric_limits<double>::infinity();
    const FitCandidate* ownOfTruth = nullptr;
    for (const FitCandidate& fit : own.candidates) {
        ASSERT_TRUE(fit.fitted) << fit.layerCount << ": " << fit.note;
        EXPECT_LE(fit.quality, previous * (1.0 + 1e-6)) << fit.layerCount << " layers";
        previous = fit.quality;
        if (fit.layerCount == c.layers) ownOfTruth = &fit;
    }
    ASSERT_NE(ownOfTruth, nullptr);
    const FitOutcome given = fitOf(profile, profile.truth, c.geometry, c.layers);
    const FitCandidate& fromTruth = given.candidates[given.chosen];
    EXPECT_LE(ownOfTruth->misfit.rms, 1.01 * fromTruth.misfit.rms + 0.01);
    EXPECT_LE(ownOfTruth->quality, 1.01 * fromTruth.quality + 0.01);
}

std::vector<ProfileCase> profileCases() {
    std::vector<ProfileCase> cases;
    std::uint32_t seed = 1;
    for (int round = 0; round < 2; ++round)
        for (const Geometry geometry : {Geometry::classic, Geometry::exact})
            for (std::int16_t layers = 2; layers <= 4; ++layers)
                cases.push_back({geometry, layers, seed++});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeded, RandomProfiles, ::testing::ValuesIn(profileCases()),
                         [](const ::testing::TestParamInfo<ProfileCase>& param) {
                             return std::string(geometryName(param.param.geometry)) +
                                    std::to_string(param.param.layers) + "Layers" +
                                    std::to_string(param.param.seed);
                         });

}  // namespace
}  // namespace quentaro
