// Straight-ray travel times over dipping layers: a distance term set by the angle at which the
// head wave emerges at the surface, plus a delay for each layer the ray goes down and up through.
#include "model/travel_times.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "model/checked_arithmetic.h"
#include "model/layer_count.h"
#include "model/ray_geometry.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::travelTimes;

// The delay in layer m of the head wave along the top of layer i (m < i - 1), whose ray goes
// down and comes up again through layer m.
float crossingDelay(float thickness, float descent, float ascent, float velocity) {
    const float cosines = checkedAdd(std::cos(descent), std::cos(ascent), here);
    return checkedDivide(checkedMultiply(thickness, cosines, here), velocity, here);
}

// The delay in layer i - 1, where the ray meets layer i at the critical angle both ways. The
// doubling is exact, so it stays where the formula has it.
float criticalDelay(float thickness, float criticalAngle, float velocity) {
    const float oneWay = checkedMultiply(thickness, std::cos(criticalAngle), here);
    return checkedDivide(checkedMultiply(oneWay, 2.0f, here), velocity, here);
}

void requireLayerInModel(const LayerModel& model, std::int16_t layer) {
    if (layer < 1 || layer > checkedLayerCount(model))
        throw std::out_of_range("layerTravelTime: layer outside 1 to layerCount");
}

// The spread length over the time the arrival takes to cross the spread, per layer and end.
void computeApparentVelocities(const ModelParameters& parameters, LayerModel& model) {
    const float spreadLength = spreadLengthOf(parameters, here);
    for (std::int16_t layer = 1; layer <= model.layerCount; ++layer) {
        const auto i = static_cast<std::size_t>(layer);
        for (End end : bothEnds) {
            const float crossing =
                checkedSubtract(model.farEndTime[i][end], model.interceptTime[i][end], here);
            model.apparentVelocity[i][end] = checkedDivide(spreadLength, crossing, here);
        }
    }
}

}  // namespace

float layerTravelTime(const ModelParameters& parameters, const LayerModel& model,
                      std::int16_t layer, float x, End end) {
    requireLayerInModel(model, layer);
    const auto i = static_cast<std::size_t>(layer);
    const auto& velocity = parameters.layerVelocity;
    if (i == 1) return checkedDivide(x, velocity[1], here);
    const auto& descent = model.descentAngle;
    const auto& ascent = model.ascentAngle;
    // Layer 2's head wave emerges at the critical angle itself (its ascent angle is a copy).
    const float upgoingAngle = i == 2 ? descent[1][2] : ascent[1][i];
    // The ray's angle from the normal to the base of layer 1, turned to the vertical of the
    // surface.
    const float emergenceSine =
        std::sin(checkedSubtract(upgoingAngle, model.interfaceDip[1], here));
    float time = checkedDivide(checkedMultiply(emergenceSine, x, here), velocity[1], here);
    for (std::size_t m = 1; m + 1 < i; ++m) {
        const float thickness = parameters.layerThickness[m][end];
        const float delay = crossingDelay(thickness, descent[m][i], ascent[m][i], velocity[m]);
        time = checkedAdd(time, delay, here);
    }
    const float thickness = parameters.layerThickness[i - 1][end];
    return checkedAdd(time, criticalDelay(thickness, descent[i - 1][i], velocity[i - 1]), here);
}

void computeTravelTimes(const ModelParameters& parameters, LayerModel& model) {
    const std::int16_t layerCount = checkedLayerCount(model);
    const float spreadLength = model.spreadLength;
    // Both shots share one reciprocal time per layer: the forward shot's.
    for (std::int16_t layer = 1; layer <= layerCount; ++layer)
        model.farEndTime[static_cast<std::size_t>(layer)][endA] =
            layerTravelTime(parameters, model, layer, spreadLength, endA);
    for (std::int16_t layer = 1; layer <= layerCount; ++layer) {
        auto& farEnd = model.farEndTime[static_cast<std::size_t>(layer)];
        farEnd[endB] = farEnd[endA];
    }
    for (std::int16_t layer = 1; layer <= layerCount; ++layer)
        for (End end : bothEnds)
            model.interceptTime[static_cast<std::size_t>(layer)][end] =
                layerTravelTime(parameters, model, layer, 0.0f, end);
    computeApparentVelocities(parameters, model);
}

}  // namespace quentaro
