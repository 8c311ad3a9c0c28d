// The exact geometry inside the program: from the model parameters to the head waves, from them
// to the floats of the layer model the display reads, and the switch between the geometries.
#include "model/exact_layer_model.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>

#include "model/layer_model_computation.h"
#include "model/ray_geometry.h"
#include "model/travel_times.h"
#include "model_test_support.h"
#include "support/program_error_expectations.h"

namespace quentaro {
namespace {

using testing::EarthModel;

// The layer count has to be in the model before the call: computeExactLayerModel takes the number
// of layers from there, not from the parameters, and throws std::out_of_range when it does not
// fit.
LayerModel exactModelOf(const EarthModel& earth) {
    LayerModel model = testing::layerModelOf(earth);
    computeExactLayerModel(testing::parametersOf(earth), model);
    return model;
}

LayerModel classicModelOf(const EarthModel& earth) {
    LayerModel model = testing::layerModelOf(earth);
    const ModelParameters parameters = testing::parametersOf(earth);
    // Both steps work on the same model, the ray geometry first. An error of either one passes
    // through to the caller, which is how the test of equal velocities sees a division by zero
    // located in the ray geometry.
    computeRayGeometry(parameters, model);
    computeTravelTimes(parameters, model);
    return model;
}

// Whole arrays are compared, with the entries beyond the layer count, so both models must start
// from the same defaults. The comparison is that of floats: a NaN in any entry makes two models
// differ, while 0 and -0 count as equal.
bool sameModel(const LayerModel& a, const LayerModel& b) {
    return a.layerCount == b.layerCount && a.spreadLength == b.spreadLength &&
           a.interfaceDip == b.interfaceDip && a.descentAngle == b.descentAngle &&
           a.ascentAngle == b.ascentAngle && a.farEndTime == b.farEndTime &&
           a.interceptTime == b.interceptTime && a.apparentVelocity == b.apparentVelocity &&
           a.waveImpossible == b.waveImpossible;
}

// The reference model of three layers, velocities in m/ms, over 24 geophones 5 m apart (115 m).
const EarthModel threeLayers{{0.4f, 1.5f, 4.0f}, {{3.0f, 6.0f}, {8.0f, 14.0f}}, 5.0f, 24.0f};

TEST(ExactLayerModel, TheParametersReachTheHeadWavesAsTheyStand) {
    // Three layers give two head waves, along layers 2 and 3. The direct wave in layer 1 is not
    // part of the list.
    const std::vector<ExactHeadWave> fromParameters =
        exactHeadWavesOf(testing::parametersOf(threeLayers), 3);
    // The floats exactly, not the decimals they were typed as.
    const std::vector<double> velocities{static_cast<double>(0.4f), 1.5, 4.0};
    // These thicknesses are whole numbers that a float holds exactly, so unlike 0.4 they need no
    // cast. The spread below is (24 - 1) * 5 = 115.
    const std::vector<std::array<double, 2>> thicknesses{{3.0, 6.0}, {8.0, 14.0}};
    const std::vector<ExactHeadWave> direct = exactHeadWaves(velocities, thicknesses, 115.0);
    // The loop runs over `direct` but indexes both vectors, so a differing size must end the test
    // here.
    ASSERT_EQ(fromParameters.size(), 2u);
    for (std::size_t at = 0; at < direct.size(); ++at)
        for (End end : bothEnds) {
            // Exact equality is meant: the same doubles go into the same computation, and a
            // rounding to float on the way would show.
            EXPECT_EQ(fromParameters[at].end[end].interceptTime, direct[at].end[end].interceptTime);
            EXPECT_EQ(fromParameters[at].end[end].apparentVelocity,
                      direct[at].end[end].apparentVelocity);
        }
    // Only the layers in use: the third velocity and the second thickness are not read.
    EXPECT_EQ(exactHeadWavesOf(testing::parametersOf(threeLayers), 2).size(), 1u);
    // Five layers are one more than the model can hold, and the count is refused before a wave is
    // returned.
    EXPECT_THROW(exactHeadWavesOf(testing::parametersOf(threeLayers), 5), std::out_of_range);
}

TEST(ExactLayerModel, FillsTheDisplaysFieldsWithTheHeadWavesInFloats) {
    const LayerModel model = exactModelOf(threeLayers);
    const std::vector<ExactHeadWave> waves =
        exactHeadWavesOf(testing::parametersOf(threeLayers), 3);
    EXPECT_EQ(model.spreadLength, 115.0f);
    for (const ExactHeadWave& wave : waves) {
        // Each wave carries its own layer number, counted from 1 like the model's arrays, so the
        // position in the list is not used as an index.
        const auto layer = static_cast<std::size_t>(wave.layer);
        EXPECT_FALSE(model.waveImpossible[layer]);
        for (End end : bothEnds) {
            // The expected value is rounded to float once, at the end. A model that did its
            // arithmetic in floats could differ in the last bit.
            EXPECT_EQ(model.interceptTime[layer][end],
                      static_cast<float>(wave.end[end].interceptTime));
            EXPECT_EQ(model.farEndTime[layer][end],
                      static_cast<float>(wave.end[end].reciprocalTime));
            EXPECT_EQ(model.apparentVelocity[layer][end],
                      static_cast<float>(wave.end[end].apparentVelocity));
        }
    }
    // Fixed numbers guard against a fault shared by both sides of the loop above. The tolerances
    // are half a unit of the last digit given. The interface lies 11 m deep at A and 20 m at B, so
    // the wave shot from B travels up the dip and looks faster, 6.5572, than the layer's 4.0.
    EXPECT_NEAR(model.farEndTime[3][endA], 64.617f, 0.0005f);
    EXPECT_NEAR(model.apparentVelocity[3][endB], 6.5572f, 0.00005f);
    // The direct wave is the classic one, bit for bit.
    const LayerModel classic = classicModelOf(threeLayers);
    for (End end : bothEnds) {
        EXPECT_EQ(model.farEndTime[1][end], classic.farEndTime[1][end]);
        EXPECT_EQ(model.interceptTime[1][end], classic.interceptTime[1][end]);
        EXPECT_EQ(model.apparentVelocity[1][end], classic.apparentVelocity[1][end]);
    }
}

TEST(ExactLayerModel, AWaveThatCannotExistIsMarkedAndHasNoNumbers) {
    // Equal velocities of layers 1 and 2 stop the classic model with a division by zero.
    const EarthModel equal{{1.0f, 1.0f, 2.0f}, {{10.0f, 10.0f}, {10.0f, 10.0f}}};
    // The entries of layer 2 are filled as an earlier display could have left them, to show that
    // they are cleared and not merely skipped.
    LayerModel model = testing::layerModelOf(equal);
    model.interceptTime[2] = {5.0f, 5.0f};
    model.farEndTime[2] = {50.0f, 50.0f};
    model.apparentVelocity[2] = {3.0f, 3.0f};
    computeExactLayerModel(testing::parametersOf(equal), model);
    // Equal velocities rule out only the wave along layer 2. The direct wave and the one along the
    // faster layer 3 remain.
    EXPECT_FALSE(model.waveImpossible[1]);
    EXPECT_TRUE(model.waveImpossible[2]);
    EXPECT_FALSE(model.waveImpossible[3]);
    for (End end : bothEnds) {
        EXPECT_EQ(model.interceptTime[2][end], 0.0f);
        EXPECT_EQ(model.farEndTime[2][end], 0.0f);
        EXPECT_EQ(model.apparentVelocity[2][end], 0.0f);
        // With level interfaces and a spread of 11 * 10 = 110 m, the time is 110 / 2 + 2 * 20 *
        // cos(30 degrees) / 1 = 55 + 34.64 = 89.64 ms, the same from both ends.
        EXPECT_NEAR(model.farEndTime[3][end], 89.64f, 0.005f);
        EXPECT_NEAR(model.apparentVelocity[3][end], 2.0f, 1e-6f);
    }
    {
        SCOPED_TRACE("classic");
        EXPECT_PROGRAM_ERROR(classicModelOf(equal), ErrorCode::divisionByZero,
                             ErrorLocation::rayGeometry);
    }
}

TEST(ExactLayerModel, NumbersBeyondTheFloatRangeStopTheDisplayAsInTheClassicModel) {
    // A wave that reaches the surface vertically crosses the spread in no time: the dip of
    // interface 1 (-36.87 degrees, rising toward end B) cancels the critical angle (asin 3/5).
    const EarthModel vertical{{3.0f, 5.0f}, {{40.0f, 7.0f}}, 4.0f, 12.0f};
    {
        SCOPED_TRACE("a vertical wave");
        EXPECT_PROGRAM_ERROR(exactModelOf(vertical), ErrorCode::divisionByZero,
                             ErrorLocation::travelTimes);
    }
    // Crossing 1e30 m at 1e-30 m/ms takes about 1e60 ms. A double holds that, a float ends near
    // 3.4e38.
    const EarthModel slow{{1.0e-30f, 1.0f}, {{1.0e30f, 1.0e30f}}};
    {
        SCOPED_TRACE("times beyond the float range");
        EXPECT_PROGRAM_ERROR(exactModelOf(slow), ErrorCode::overflow, ErrorLocation::travelTimes);
    }
    // Here 23 * FLT_MAX overflows in the spread itself, so the error is located in the ray
    // geometry and not in the travel times.
    const EarthModel wide{{1.0f, 2.0f}, {{10.0f, 10.0f}}, FLT_MAX, 24.0f};
    {
        SCOPED_TRACE("spread beyond the float range");
        EXPECT_PROGRAM_ERROR(exactModelOf(wide), ErrorCode::overflow, ErrorLocation::rayGeometry);
    }
}

TEST(ExactLayerModel, TheClassicGeometryIsTheClassicModelBitForBit) {
    const EarthModel cases[] = {
        threeLayers,
        {{1.0f, 2.0f, 4.0f}, {{20.0f, 10.0f}, {20.0f, 20.0f}}},
        {{1.5f}, {}},
    };
    for (const EarthModel& earth : cases) {
        const auto layers = static_cast<std::int16_t>(earth.velocities.size());
        const LayerModel classic = classicModelOf(earth);
        LayerModel chosen;
        // sameModel compares these flags too, so the classic geometry has to clear this one to
        // pass.
        chosen.waveImpossible[2] = true;  // left by an exact display
        computeLayerModel(Geometry::classic, testing::parametersOf(earth), layers, chosen);
        EXPECT_TRUE(sameModel(chosen, classic)) << testing::describe(earth);
        LayerModel exact;
        computeLayerModel(Geometry::exact, testing::parametersOf(earth), layers, exact);
        const LayerModel direct = exactModelOf(earth);
        EXPECT_TRUE(sameModel(exact, direct)) << testing::describe(earth);
    }
}

TEST(ExactLayerModel, ALayerCountOutsideOneToFourIsRefused) {
    // The counts just outside the range on either side. The parameters are usable ones, so the
    // count alone causes the exception.
    for (std::int16_t count : {0, 5}) {
        LayerModel model;
        model.layerCount = count;
        EXPECT_THROW(computeExactLayerModel(testing::parametersOf(threeLayers), model),
                     std::out_of_range);
    }
}

}  // namespace
}  // namespace quentaro
