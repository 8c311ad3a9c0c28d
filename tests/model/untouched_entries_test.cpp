// The layer model keeps what an earlier display left in every entry beyond the current layer
// count: the ray geometry and the travel times write exactly the entries of the layers in use.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "model/ray_geometry.h"
#include "model/travel_times.h"
#include "model_test_support.h"

namespace quentaro {
namespace {

using testing::EarthModel;

constexpr float leftOver = -777.25f;

LayerModel filledWith(float value, std::int16_t layerCount) {
    LayerModel model;
    model.layerCount = layerCount;
    model.spreadLength = value;
    model.interfaceDip.fill(value);
    for (auto& row : model.descentAngle) row.fill(value);
    for (auto& row : model.ascentAngle) row.fill(value);
    for (auto* perEnd : {&model.farEndTime, &model.interceptTime, &model.apparentVelocity})
        for (auto& row : *perEnd) row.fill(value);
    return model;
}

// One entry: whether the layer count has it written, and its present value.
void expectWrittenOnlyInUse(bool inUse, float value, const std::string& entry) {
    if (inUse)
        EXPECT_NE(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(leftOver))
            << entry << " was not written";
    else
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(leftOver))
            << entry << " was changed to " << value;
}

// Among them the apparent velocities of the layers below the model, which the menu has set to 0.
TEST(LayerModelEntries, OnlyTheLayersInUseAreWritten) {
    const std::vector<EarthModel> cases = {
        {{1.0f}, {{10.0f, 12.0f}}},
        {{1.0f, 2.0f}, {{10.0f, 12.0f}, {5.0f, 6.0f}, {7.0f, 8.0f}}},
        {{1.0f, 2.0f, 4.0f}, {{10.0f, 12.0f}, {5.0f, 6.0f}, {7.0f, 8.0f}}},
        {{1.0f, 2.0f, 4.0f, 8.0f}, {{10.0f, 12.0f}, {5.0f, 6.0f}, {7.0f, 8.0f}}},
    };
    for (const EarthModel& earth : cases) {
        const ModelParameters parameters = testing::parametersOf(earth);
        const auto n = earth.velocities.size();
        LayerModel model = filledWith(leftOver, static_cast<std::int16_t>(n));
        computeRayGeometry(parameters, model);
        computeTravelTimes(parameters, model);
        const std::string context = std::to_string(n) + " layers: ";
        expectWrittenOnlyInUse(true, model.spreadLength, context + "spreadLength");
        for (std::size_t m = 0; m <= maxLayers; ++m) {
            const std::string at = '[' + std::to_string(m) + ']';
            expectWrittenOnlyInUse(m >= 1 && m < n, model.interfaceDip[m], context + "dip" + at);
            for (std::size_t k = 0; k <= maxLayers; ++k) {
                const bool inUse = m >= 1 && m < k && k <= n;
                const std::string pair = context + at + '[' + std::to_string(k) + ']';
                expectWrittenOnlyInUse(inUse, model.descentAngle[m][k], "descentAngle" + pair);
                expectWrittenOnlyInUse(inUse, model.ascentAngle[m][k], "ascentAngle" + pair);
            }
            for (End end : bothEnds) {
                const bool inUse = m >= 1 && m <= n;
                const std::string pair = context + at + (end == endA ? "[A]" : "[B]");
                expectWrittenOnlyInUse(inUse, model.farEndTime[m][end], "farEndTime" + pair);
                expectWrittenOnlyInUse(inUse, model.interceptTime[m][end], "interceptTime" + pair);
                expectWrittenOnlyInUse(inUse, model.apparentVelocity[m][end],
                                       "apparentVelocity" + pair);
            }
        }
    }
}

}  // namespace
}  // namespace quentaro
