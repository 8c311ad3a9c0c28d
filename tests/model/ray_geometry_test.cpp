// Spread length, interface dips and ray angles of the layer model against worked examples, and
// the faults that stop the computation: equal neighbouring velocities and values beyond range.
#include "model/ray_geometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "support/program_error_expectations.h"

namespace quentaro {
namespace {

using testing::EarthModel;

// Runs computeRayGeometry over small tables of earth models and checks what it leaves in the layer
// model or which error it raises. Parameters and layer count come from the same EarthModel in the
// tables, so they agree with each other. Expected angles name their entry by kind and indices,
// which angleOf turns into a read of the model and nameOf into text for a failure.
struct SpreadCase {
    float geophoneCount;
    float geophoneSpacing;
    float spreadLength;
};

TEST(RayGeometry, SpreadLengthOfOneLayerModel) {
    const SpreadCase cases[] = {
        {12.0f, 10.0f, 110.0f}, {24.0f, 10.0f, 230.0f}, {24.0f, 2.5f, 57.5f}};
    for (const SpreadCase& row : cases) {
        // EarthModel takes the spacing before the count, the reverse of the order in SpreadCase.
        const EarthModel earth{{1.0f}, {{5.0f, 5.0f}}, row.geophoneSpacing, row.geophoneCount};
        LayerModel model = testing::layerModelOf(earth);
        computeRayGeometry(testing::parametersOf(earth), model);
        // Exact equality is fair here: 11 * 10, 23 * 10 and 23 * 2.5 have no rounding in float.
        EXPECT_EQ(model.spreadLength, row.spreadLength) << testing::describe(earth);
    }
}

enum class Angle { dip, descent, ascent };

struct AngleValue {
    Angle angle;
    // Layer of the ray, or interface below that layer for a dip, counted from 1.
    std::size_t m;
    std::size_t n;  // unused for a dip
    // In radians: 0.5235988 is 30 degrees, the critical angle asin(1/2).
    float value;
};

struct AngleCase {
    const char* name;
    EarthModel earth;
    std::vector<AngleValue> expected;
};

float angleOf(const LayerModel& model, const AngleValue& entry) {
    switch (entry.angle) {
        case Angle::dip:
            return model.interfaceDip[entry.m];
        case Angle::descent:
            return model.descentAngle[entry.m][entry.n];
        case Angle::ascent:
            return model.ascentAngle[entry.m][entry.n];
    }
    // Reached only with a value outside the enumeration. A NaN is near nothing, so the comparison
    // fails instead of passing by chance.
    return NAN;
}

const char* nameOf(Angle angle) {
    switch (angle) {
        case Angle::dip:
            return "interfaceDip";
        case Angle::descent:
            return "descentAngle";
        case Angle::ascent:
            return "ascentAngle";
    }
    return "?";
}

// The dip is atan of the thickness difference over the spread: (20 - 9) / 110 = 0.1 gives
// 0.0996687. Ray angles are measured from the normal of the interface, so the dip leaves the
// two-layer angles at asin(1/2). In the last case layer 2 has 0.5235988; taking off the dip of
// 0.0906599 gives sin 0.4195, halved by the velocity ratio to 0.2098, hence 0.2113399 going down.
// Adding the dip instead gives 0.2923219 coming up.
const std::vector<AngleCase> angleCases = {
    {"two layers, level interface",
     {{1.0f, 2.0f}, {{10.0f, 10.0f}}},
     {{Angle::dip, 1, 0, 0.0f},
      {Angle::descent, 1, 2, 0.5235988f},
      {Angle::ascent, 1, 2, 0.5235988f}}},
    {"two layers, thicker at end A",
     {{1.0f, 2.0f}, {{20.0f, 9.0f}}},
     {{Angle::dip, 1, 0, 0.0996687f},
      {Angle::descent, 1, 2, 0.5235988f},
      {Angle::ascent, 1, 2, 0.5235988f}}},
    {"two layers, thinner at end A",
     {{1.0f, 2.0f}, {{9.0f, 20.0f}}},
     {{Angle::dip, 1, 0, -0.0996687f},
      {Angle::descent, 1, 2, 0.5235988f},
      {Angle::ascent, 1, 2, 0.5235988f}}},
    {"three layers, level interfaces",
     {{1.0f, 2.0f, 4.0f}, {{10.0f, 10.0f}, {20.0f, 20.0f}}},
     {{Angle::dip, 1, 0, 0.0f},
      {Angle::dip, 2, 0, 0.0f},
      {Angle::descent, 2, 3, 0.5235988f},
      {Angle::descent, 1, 3, 0.2526802f},
      {Angle::ascent, 1, 3, 0.2526802f}}},
    {"three layers, first interface dipping",
     {{1.0f, 2.0f, 4.0f}, {{20.0f, 10.0f}, {20.0f, 20.0f}}},
     {{Angle::dip, 1, 0, 0.0906599f},
      {Angle::dip, 2, 0, 0.0f},
      {Angle::descent, 1, 3, 0.2113399f},
      {Angle::ascent, 1, 3, 0.2923219f}}},
};

// The tolerance is relative, about 2.6e-7 for 0.5235988, and shrinks to nothing for an expected 0:
// a level interface must have a dip of exactly 0.
TEST(RayGeometry, DipsAndAnglesOfWorkedExamples) {
    for (const AngleCase& row : angleCases) {
        LayerModel model = testing::layerModelOf(row.earth);
        computeRayGeometry(testing::parametersOf(row.earth), model);
        for (const AngleValue& entry : row.expected) {
            // The values are given to 7 digits.
            EXPECT_NEAR(angleOf(model, entry), entry.value, 5e-7f * std::fabs(entry.value))
                << row.name << ": " << nameOf(entry.angle) << '[' << entry.m << "][" << entry.n
                << "] for " << testing::describe(row.earth);
        }
    }
}

TEST(RayGeometry, DipSignFollowsWhichEndIsThicker) {
    // The last two pairs slope by only 1e-3 over 110 m, about 9e-6, which must not be lost as a
    // zero dip.
    const float thicknesses[][2] = {{20.0f, 9.0f}, {9.0f, 20.0f}, {0.0f, 1e-3f}, {1e-3f, 0.0f}};
    for (const auto& thickness : thicknesses) {
        const EarthModel earth{{1.0f, 3.0f}, {{thickness[0], thickness[1]}}};
        LayerModel model = testing::layerModelOf(earth);
        computeRayGeometry(testing::parametersOf(earth), model);
        const bool thickerAtA = thickness[0] > thickness[1];
        // The two checks together also rule out a dip of 0 or NaN, since exactly one of the
        // comparisons has to be true.
        EXPECT_EQ(model.interfaceDip[1] > 0.0f, thickerAtA) << testing::describe(earth);
        EXPECT_EQ(model.interfaceDip[1] < 0.0f, !thickerAtA) << testing::describe(earth);
    }
}

// The location is the same for each row, so only the code is listed.
struct FaultCase {
    const char* name;
    EarthModel earth;
    ErrorCode code;
};

// Neighbouring layers of equal velocity divide by zero wherever they lie. The spread of 24
// geophones, 23 * 2e37 = 4.6e38, just passes the float limit of about 3.4e38, and FLT_MAX over
// 1.1e-29 m is too large a slope. With velocities 2 over 1 the root would be of 1 - 4 = -3.
const std::vector<FaultCase> faultCases = {
    {"velocities 1, 1, 2",
     {{1.0f, 1.0f, 2.0f}, {{10.0f, 10.0f}, {10.0f, 10.0f}}},
     ErrorCode::divisionByZero},
    {"two equal layers", {{2.5f, 2.5f}, {{10.0f, 10.0f}}}, ErrorCode::divisionByZero},
    {"equal layers 2 and 3",
     {{1.0f, 2.0f, 2.0f}, {{10.0f, 10.0f}, {10.0f, 10.0f}}},
     ErrorCode::divisionByZero},
    {"equal layers 3 and 4",
     {{1.0f, 2.0f, 4.0f, 4.0f}, {{10.0f, 10.0f}, {10.0f, 10.0f}, {10.0f, 10.0f}}},
     ErrorCode::divisionByZero},
    {"equal largest velocities", {{FLT_MAX, FLT_MAX}, {{10.0f, 10.0f}}}, ErrorCode::divisionByZero},
    {"spread length beyond range", {{1.0f}, {{10.0f, 10.0f}}, FLT_MAX}, ErrorCode::overflow},
    {"spread length beyond range, 24 geophones",
     {{1.0f}, {{10.0f, 10.0f}}, 2e37f, 24.0f},
     ErrorCode::overflow},
    {"dip quotient beyond range", {{1.0f, 2.0f}, {{FLT_MAX, 0.0f}}, 1e-30f}, ErrorCode::overflow},
    // Refused by the model checks, but the root of a negative number must not leak a NaN.
    {"velocity inversion", {{2.0f, 1.0f}, {{10.0f, 10.0f}}}, ErrorCode::overflow},
};

TEST(RayGeometry, FaultsRaiseTheirErrorAtRayGeometry) {
    for (const FaultCase& row : faultCases) {
        LayerModel model = testing::layerModelOf(row.earth);
        const ModelParameters parameters = testing::parametersOf(row.earth);
        // Set before the check so that a failure names its row.
        SCOPED_TRACE(std::string(row.name) + ": " + testing::describe(row.earth));
        EXPECT_PROGRAM_ERROR(computeRayGeometry(parameters, model), row.code,
                             ErrorLocation::rayGeometry);
    }
}

TEST(RayGeometry, ExtremeButValidInputsStayFinite) {
    // A thickness difference of FLT_MAX over 110 m is still a finite quotient, so even these
    // slopes yield a dip, close to a right angle.
    const EarthModel cases[] = {
        {{1e-38f, FLT_MAX}, {{FLT_MAX, 0.0f}}},    // ratio underflows to 0: a vertical ray
        {{1.0f, 1.00000012f}, {{0.0f, FLT_MAX}}},  // nearest velocities that still differ
        {{1.0f, 2.0f, 4.0f, 8.0f}, {{FLT_MAX, 0.0f}, {0.0f, FLT_MAX}, {FLT_MAX, FLT_MAX}}},
    };
    for (const EarthModel& earth : cases) {
        LayerModel model = testing::layerModelOf(earth);
        computeRayGeometry(testing::parametersOf(earth), model);
        // There is one interface fewer than layers, hence the strict bound.
        for (std::size_t m = 1; m < earth.velocities.size(); ++m) {
            EXPECT_TRUE(std::isfinite(model.interfaceDip[m])) << testing::describe(earth);
            // Angles exist only for a layer above the refracting one, so n starts at m + 1; other
            // entries are not written.
            for (std::size_t n = m + 1; n <= earth.velocities.size(); ++n) {
                EXPECT_TRUE(std::isfinite(model.descentAngle[m][n])) << testing::describe(earth);
                EXPECT_TRUE(std::isfinite(model.ascentAngle[m][n])) << testing::describe(earth);
            }
        }
    }
}

TEST(RayGeometry, LayerCountOutsideTheModelIsRefused) {
    for (const std::int16_t layerCount : {std::int16_t{0}, std::int16_t{5}, std::int16_t{-1}}) {
        LayerModel model;
        model.layerCount = layerCount;
        // Default parameters are enough, because the count alone has to bring the refusal.
        EXPECT_THROW(computeRayGeometry(ModelParameters{}, model), std::out_of_range) << layerCount;
    }
}

}  // namespace
}  // namespace quentaro
