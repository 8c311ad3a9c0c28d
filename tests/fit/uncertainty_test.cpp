// The standard errors of a fit are calibrated: over many noisy profiles the true values lie
// within one and two standard errors as often as Gaussian errors would put them there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fit/layer_fit.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

struct Coverage {
    int values = 0;
    int withinOne = 0;
    int withinTwo = 0;

    void add(float fitted, float truth, double error) {
        ++values;
        const double distance = std::fabs(static_cast<double>(fitted - truth));
        if (distance <= error) ++withinOne;
        if (distance <= 2.0 * error) ++withinTwo;
    }
    double fractionWithin(int count) const {
        return static_cast<double>(count) / static_cast<double>(values);
    }
};

// 66 noisy profiles of each count from 2 to 4 layers, fitted with the count they have.
Coverage coverageOfFits(Geometry geometry) {
    Coverage coverage;
    for (std::int16_t layers = 2; layers <= 4; ++layers)
        for (std::uint32_t seed = 1001; seed <= 1066; ++seed) {
            const auto survey =
                testing::syntheticSurvey(layers, seed, 1.0f, testing::longSpread, geometry);
            FitSetup setup{survey.picks, survey.model, geometry, layers};
            setup.start.layerVelocity.fill(0.0f);
            const FitOutcome outcome = fitLayers(setup, testing::syntheticBounds);
            const FitCandidate& fit = outcome.candidates[outcome.chosen];
            const auto& truth = survey.model;
            for (std::size_t i = 1; i <= static_cast<std::size_t>(layers); ++i)
                coverage.add(fit.parameters.layerVelocity[i], truth.layerVelocity[i],
                             fit.errors.velocity[i]);
            for (std::size_t m = 1; m < static_cast<std::size_t>(layers); ++m) {
                coverage.add(fit.parameters.layerThickness[m][endA], truth.layerThickness[m][endA],
                             fit.errors.thicknessA[m]);
                coverage.add(fit.parameters.layerThickness[m][endB], truth.layerThickness[m][endB],
                             fit.errors.thicknessB[m]);
            }
        }
    return coverage;
}

// Fits of 2, 3 and 4 dipping layers with 1 ms of Gaussian noise: the true value lies within 2
// standard errors for at least 90 % of all velocities and thicknesses, and within 1 for 60 to
// 76 % (68 % for Gaussian errors). Each geometry is a test of its own, so that they run side by
// side, 198 fits each.
void expectCalibrated(Geometry geometry) {
    const Coverage coverage = coverageOfFits(geometry);
    const std::string where =
        std::string(geometryName(geometry)) + ", " + std::to_string(coverage.values) + " values";
    EXPECT_GE(coverage.fractionWithin(coverage.withinTwo), 0.90) << where;
    EXPECT_GE(coverage.fractionWithin(coverage.withinOne), 0.60) << where;
    EXPECT_LE(coverage.fractionWithin(coverage.withinOne), 0.76) << where;
}

TEST(FitUncertainty, StandardErrorsAreCalibrated) {
    expectCalibrated(Geometry::classic);
}

TEST(FitUncertainty, StandardErrorsAreCalibratedInTheExactGeometry) {
    expectCalibrated(Geometry::exact);
}

// The errors against a textbook formula: one layer, picks along x / V with noise sigma, from
// both shots; the slope of a least-squares line through the origin has the standard error
// sigma / sqrt(sum x^2), and V = 1 / slope has V^2 times it.
TEST(FitUncertainty, OneLayersErrorIsTheLineFitsOwn) {
    PickRows picks;
    const double velocity = 0.5;
    const double spacing = 5.0;
    double squares = 0.0;
    std::vector<double> magnitudes;
    std::size_t count = 0;
    for (int g = 0; g < 24; ++g) {
        const double x = spacing * g;
        // A fixed pattern of errors of about 1 ms, alternating in sign.
        const double forwardError = (g % 2 == 0 ? 1.0 : -1.0) * (0.6 + 0.05 * (g % 7));
        const double reverseError = (g % 3 == 0 ? -1.0 : 1.0) * (0.5 + 0.07 * (g % 5));
        const double fromB = spacing * 23 - x;
        picks.push_back({static_cast<float>(x),
                         g == 0 ? 0.0f : static_cast<float>(x / velocity + forwardError),
                         g == 23 ? 0.0f : static_cast<float>(fromB / velocity + reverseError)});
        if (g != 0) {
            squares += x * x;
            magnitudes.push_back(std::fabs(forwardError));
            ++count;
        }
        if (g != 23) {
            squares += fromB * fromB;
            magnitudes.push_back(std::fabs(reverseError));
            ++count;
        }
    }
    ModelParameters spread;
    setGeophoneCount(spread, 24.0f);
    spread.geophoneSpacing = static_cast<float>(spacing);
    const FitOutcome outcome = fitLayers(FitSetup{picks, spread, Geometry::classic, 1});
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    // The fit's scale is robust, the formula's the plain one: they agree to within a third.
    const double sigma = fit.robustScale;
    const double expected = velocity * velocity * sigma / std::sqrt(squares) *
                            std::sqrt(static_cast<double>(count) / static_cast<double>(count - 1));
    EXPECT_NEAR(fit.errors.velocity[1], expected, 0.02 * expected);
    // The residuals are the errors less the fitted line's share: their robust scale is that of
    // the errors, 1.4826 times their median magnitude, within a few per cent.
    std::sort(magnitudes.begin(), magnitudes.end());
    const double median = 0.5 * (magnitudes[count / 2 - 1] + magnitudes[count / 2]);
    EXPECT_NEAR(sigma, 1.4826 * median, 0.05 * 1.4826 * median);
}

}  // namespace
}  // namespace quentaro
