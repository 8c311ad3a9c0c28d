// Intercept times, reciprocal times and apparent velocities against worked examples and against
// the textbook formula for level layers, and the faults that stop the computation.
#include "model/travel_times.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "model/ray_geometry.h"
#include "model_test_support.h"
#include "support/program_error_expectations.h"

namespace quentaro {
namespace {

using testing::EarthModel;

// Checks computeTravelTimes and layerTravelTime on layer models whose ray geometry has been
// computed first. The worked examples name each expected number by quantity, layer and end, and
// valueOf fetches it from the model. Level layers are compared with an independent formula in
// double, and dipping ones show how the two shots share a far-end time. The fault tables run the
// ray geometry outside the check, so that the error can only come from the travel times.
enum class Quantity { farEnd, intercept, apparentVelocity };

const char* nameOf(Quantity quantity) {
    switch (quantity) {
        case Quantity::farEnd:
            return "farEndTime";
        case Quantity::intercept:
            return "interceptTime";
        case Quantity::apparentVelocity:
            return "apparentVelocity";
    }
    return "?";
}

struct ExpectedValue {
    Quantity quantity;
    std::size_t layer;
    End end;
    float value;
};

struct TimeCase {
    const char* name;
    EarthModel earth;
    std::vector<ExpectedValue> expected;
};

float valueOf(const LayerModel& model, const ExpectedValue& entry) {
    switch (entry.quantity) {
        case Quantity::farEnd:
            return model.farEndTime[entry.layer][entry.end];
        case Quantity::intercept:
            return model.interceptTime[entry.layer][entry.end];
        case Quantity::apparentVelocity:
            return model.apparentVelocity[entry.layer][entry.end];
    }
    // A NaN fails the near comparison, so an unknown quantity cannot pass unnoticed.
    return NAN;
}

// Geometry and times must use the same parameters and the same model, since the second step builds
// on what the first has written there.
LayerModel computedModel(const EarthModel& earth) {
    const ModelParameters parameters = testing::parametersOf(earth);
    LayerModel model = testing::layerModelOf(earth);
    computeRayGeometry(parameters, model);
    computeTravelTimes(parameters, model);
    return model;
}

// The same value expected at both ends.
std::vector<ExpectedValue> atBothEnds(Quantity quantity, std::size_t layer, float value) {
    // Fits level layers, which look alike from either end, and the far-end time, which both shots
    // share even over a dip.
    return {{quantity, layer, endA, value}, {quantity, layer, endB, value}};
}

// Lets a row mix pairs from atBothEnds with single values in one flat list, in the order given.
std::vector<ExpectedValue> joined(std::initializer_list<std::vector<ExpectedValue>> parts) {
    std::vector<ExpectedValue> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Two level layers: the intercept is 2 * 10 * cos(30 degrees) / 1 = 17.32 ms, and 110 / 2 = 55 ms
// more make 72.32 ms. With 20 m at end A and 9 m at end B the intercepts are 34.64 and 15.59 ms.
// The apparent velocity is the spread over the time between intercept and far end: 110 / (79.89 -
// 34.64) = 2.43 from A, 110 / (79.89 - 15.59) = 1.71 from B.
const std::vector<TimeCase> timeCases = {
    {"one layer",
     {{1.0f}, {{10.0f, 10.0f}}},
     joined({atBothEnds(Quantity::farEnd, 1, 110.0f), atBothEnds(Quantity::intercept, 1, 0.0f),
             atBothEnds(Quantity::apparentVelocity, 1, 1.0f)})},
    {"two layers, level",
     {{1.0f, 2.0f}, {{10.0f, 10.0f}}},
     joined({atBothEnds(Quantity::farEnd, 1, 110.0f), atBothEnds(Quantity::intercept, 2, 17.32f),
             atBothEnds(Quantity::farEnd, 2, 72.32f),
             atBothEnds(Quantity::apparentVelocity, 2, 2.00f)})},
    {"two layers, thicker at end A",
     {{1.0f, 2.0f}, {{20.0f, 9.0f}}},
     joined({{{Quantity::intercept, 2, endA, 34.64f},
              {Quantity::intercept, 2, endB, 15.59f},
              {Quantity::apparentVelocity, 2, endA, 2.43f},
              {Quantity::apparentVelocity, 2, endB, 1.71f}},
             atBothEnds(Quantity::farEnd, 2, 79.89f)})},
    {"three layers, level",
     {{1.0f, 2.0f, 4.0f}, {{10.0f, 10.0f}, {20.0f, 20.0f}}},
     joined({atBothEnds(Quantity::intercept, 3, 36.69f), atBothEnds(Quantity::farEnd, 3, 64.19f),
             atBothEnds(Quantity::apparentVelocity, 3, 4.00f)})},
    {"three layers, first interface dipping",
     {{1.0f, 2.0f, 4.0f}, {{20.0f, 10.0f}, {20.0f, 20.0f}}},
     joined({{{Quantity::intercept, 3, endA, 56.03f},
              {Quantity::intercept, 3, endB, 36.67f},
              {Quantity::apparentVelocity, 3, endA, 4.99f},
              {Quantity::apparentVelocity, 3, endB, 2.66f}},
             atBothEnds(Quantity::farEnd, 3, 78.06f)})},
};

TEST(TravelTimes, WorkedExamplesToTwoDecimals) {
    for (const TimeCase& row : timeCases) {
        const LayerModel model = computedModel(row.earth);
        for (const ExpectedValue& entry : row.expected) {
            // Half a unit of the second decimal, the precision to which the table is rounded.
            EXPECT_NEAR(valueOf(model, entry), entry.value, 0.005f)
                << row.name << ": " << nameOf(entry.quantity) << '[' << entry.layer << "]["
                << (entry.end == endA ? 'A' : 'B') << "] for " << testing::describe(row.earth);
        }
    }
}

// Over level layers the head wave of layer i arrives at x / V[i] plus, for every layer m above,
// 2 H[m] cos(theta) / V[m] with sin(theta) = V[m] / V[i]; worked out here in double.
double levelLayerTime(const EarthModel& earth, std::size_t layer, double x) {
    // Layers count from 1 as in the model, the vector from 0.
    const auto velocity = [&](std::size_t m) {
        return static_cast<double>(earth.velocities[m - 1]);
    };
    // For layer 1 the loop below adds nothing, which leaves the direct wave x / V[1].
    double time = x / velocity(layer);
    for (std::size_t m = 1; m < layer; ++m) {
        // Must stay below 1, so the velocities have to increase downward; otherwise the root below
        // is zero or not real.
        const double ratio = velocity(m) / velocity(layer);
        // Only the thickness at end A is read, so the result holds for level layers alone.
        const auto thickness = static_cast<double>(earth.thicknesses[m - 1][0]);
        time += 2.0 * thickness * std::sqrt(1.0 - ratio * ratio) / velocity(m);
    }
    return time;
}

TEST(TravelTimes, LevelLayersFollowTheTextbookHeadWave) {
    // The second model has a layer of zero thickness: it adds no delay of its own, while its head
    // wave still has a time to be checked.
    const EarthModel cases[] = {
        {{1.5f, 2.5f, 4.0f, 6.5f}, {{5.0f, 5.0f}, {12.0f, 12.0f}, {30.0f, 30.0f}}},
        {{0.3f, 0.8f, 1.1f, 2.9f}, {{2.5f, 2.5f}, {0.0f, 0.0f}, {7.0f, 7.0f}}, 5.0f, 24.0f},
        {{1.0f, 1.8f, 2.2f}, {{3.0f, 3.0f}, {4.0f, 4.0f}}},
    };
    for (const EarthModel& earth : cases) {
        const ModelParameters parameters = testing::parametersOf(earth);
        LayerModel model = testing::layerModelOf(earth);
        computeRayGeometry(parameters, model);
        computeTravelTimes(parameters, model);
        for (std::int16_t layer = 1; layer <= model.layerCount; ++layer) {
            const auto i = static_cast<std::size_t>(layer);
            // At 0 the time is the intercept, at the spread length the far-end time; 37.5 m lies
            // between two geophones in each of the models.
            for (const float x : {0.0f, 37.5f, model.spreadLength}) {
                for (End end : bothEnds) {
                    const double expected = levelLayerTime(earth, i, static_cast<double>(x));
                    // The tolerance is relative, so the direct wave at x = 0, expected at 0, has
                    // to be exactly 0.
                    EXPECT_NEAR(layerTravelTime(parameters, model, layer, x, end), expected,
                                2e-6 * expected)
                        << "layer " << layer << " at x = " << x << " for "
                        << testing::describe(earth);
                }
            }
            // Without a dip the apparent velocity from either end is the true velocity of the
            // layer.
            for (End end : bothEnds)
                EXPECT_NEAR(model.apparentVelocity[i][end], earth.velocities[i - 1],
                            1e-5f * earth.velocities[i - 1])
                    << "layer " << layer << " for " << testing::describe(earth);
        }
    }
}

TEST(TravelTimes, ReverseShotSharesTheForwardReciprocalTime) {
    // Thicknesses at end B that alone would give a quite different far-end time.
    const EarthModel earth{{1.0f, 2.0f, 3.0f, 5.0f}, {{20.0f, 2.0f}, {4.0f, 30.0f}, {10.0f, 1.0f}}};
    const ModelParameters parameters = testing::parametersOf(earth);
    const LayerModel model = computedModel(earth);
    for (std::int16_t layer = 1; layer <= model.layerCount; ++layer) {
        const auto i = static_cast<std::size_t>(layer);
        // Equality to the bit: the far-end time of shot B is that of shot A, not a second
        // computation that merely comes close.
        EXPECT_EQ(model.farEndTime[i][endB], model.farEndTime[i][endA]) << "layer " << layer;
        EXPECT_EQ(model.farEndTime[i][endA],
                  layerTravelTime(parameters, model, layer, model.spreadLength, endA))
            << "layer " << layer;
        // Layer 1 is left out because its direct wave depends on distance and velocity only, so
        // both ends give the same time anyway.
        if (layer > 1) {
            // Shows that the shared value matters: a time worked out from the thicknesses at end B
            // would be another number.
            EXPECT_NE(model.farEndTime[i][endB],
                      layerTravelTime(parameters, model, layer, model.spreadLength, endB))
                << "layer " << layer;
        }
    }
}

struct FaultCase {
    const char* name;
    EarthModel earth;
    ErrorCode code;
};

// The intercept of the first row is about 1.7e30 ms, beside which some tens of ms vanish in a
// float. The layer 1 delay is 2 * 3e38 * 0.866 = 5.2e38, and the direct wave 110 / 1e-38 = 1.1e40,
// both above the limit of about 3.4e38. In the row of two delays, 2.9e38 and 1.3e38 each fit and
// only their sum of 4.2e38 does not.
const std::vector<FaultCase> faultCases = {
    // The distance term is lost in rounding against the thickness term: no time to cross.
    {"far-end time equal to intercept", {{1.0f, 2.0f}, {{1e30f, 0.0f}}}, ErrorCode::divisionByZero},
    {"crossing time below the float range",
     {{FLT_MAX}, {{10.0f, 10.0f}}, 1e-30f},
     ErrorCode::divisionByZero},
    {"layer 1 delay beyond range", {{1.0f, 2.0f}, {{3e38f, 0.0f}}}, ErrorCode::overflow},
    {"direct wave beyond range", {{1e-38f}, {{10.0f, 10.0f}}}, ErrorCode::overflow},
    {"delays of two layers adding up beyond range",
     {{1.0f, 2.0f, 4.0f}, {{1.5e38f, 1.5e38f}, {1.5e38f, 1.5e38f}}},
     ErrorCode::overflow},
    {"deepest delay beyond range",
     {{1.0f, 2.0f, 4.0f, 8.0f}, {{1.0f, 1.0f}, {1.0f, 1.0f}, {FLT_MAX, 0.0f}}},
     ErrorCode::overflow},
};

TEST(TravelTimes, FaultsRaiseTheirErrorAtTravelTimes) {
    for (const FaultCase& row : faultCases) {
        const ModelParameters parameters = testing::parametersOf(row.earth);
        LayerModel model = testing::layerModelOf(row.earth);
        // Has to succeed for each row; an error thrown here would fail the test before the check
        // is reached.
        computeRayGeometry(parameters, model);
        SCOPED_TRACE(std::string(row.name) + ": " + testing::describe(row.earth));
        EXPECT_PROGRAM_ERROR(computeTravelTimes(parameters, model), row.code,
                             ErrorLocation::travelTimes);
    }
}

TEST(TravelTimes, LayerOutsideTheModelIsRefused) {
    const EarthModel earth{{1.0f, 2.0f}, {{10.0f, 10.0f}}};
    const ModelParameters parameters = testing::parametersOf(earth);
    LayerModel model = testing::layerModelOf(earth);
    computeRayGeometry(parameters, model);
    // Layer 3 would still fit the arrays but lies beyond the two layers of this model, so the
    // limit is the layer count in use, not the array size. Layer 0 is the row that no layer uses.
    for (const std::int16_t layer : {std::int16_t{0}, std::int16_t{3}, std::int16_t{5}})
        EXPECT_THROW(layerTravelTime(parameters, model, layer, 1.0f, endA), std::out_of_range)
            << "layer " << layer;
}

}  // namespace
}  // namespace quentaro
