// The parameters' floats go to the exact head waves as doubles; the results come back as floats
// with the checks the classic model makes, so the display meets the same errors in both.
#include "model/exact_layer_model.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include "model/checked_arithmetic.h"
#include "model/ray_geometry.h"
#include "model/travel_times.h"

namespace quentaro {
namespace {

constexpr ErrorLocation here = ErrorLocation::travelTimes;

void requireLayerCount(std::int16_t layerCount) {
    if (layerCount < 1 || layerCount > maxLayers)
        throw std::out_of_range("exact layer model: layerCount outside 1 to 4");
}

float modelFloat(double value) {
    if (!std::isfinite(value) ||
        std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        raiseError(ErrorCode::overflow, here);
    return static_cast<float>(value);
}

// A wave that reaches the surface vertically crosses the spread in no time: the division by
// zero that the classic model meets for such a line too.
float apparentVelocityFloat(double value) {
    if (std::isinf(value)) raiseError(ErrorCode::divisionByZero, here);
    return modelFloat(value);
}

// The line of the direct wave is the same in both geometries.
void fillDirectWave(const ModelParameters& parameters, LayerModel& model) {
    auto& farEnd = model.farEndTime[1];
    farEnd[endA] = layerTravelTime(parameters, model, 1, model.spreadLength, endA);
    farEnd[endB] = farEnd[endA];
    for (End end : bothEnds) {
        model.interceptTime[1][end] = layerTravelTime(parameters, model, 1, 0.0f, end);
        const float crossing = checkedSubtract(farEnd[end], model.interceptTime[1][end], here);
        model.apparentVelocity[1][end] = checkedDivide(model.spreadLength, crossing, here);
    }
    model.waveImpossible[1] = false;
}

// The base of each layer is the plane through the summed thicknesses at both ends; its dip has
// the sign of the classic one, positive where the base rises toward end B.
void fillInterfaceDips(const ModelParameters& parameters, LayerModel& model) {
    double depthA = 0.0;
    double depthB = 0.0;
    for (std::size_t m = 1; m < static_cast<std::size_t>(model.layerCount); ++m) {
        depthA += static_cast<double>(parameters.layerThickness[m][endA]);
        depthB += static_cast<double>(parameters.layerThickness[m][endB]);
        model.interfaceDip[m] =
            modelFloat(std::atan((depthA - depthB) / static_cast<double>(model.spreadLength)));
    }
}

// A wave is drawn from the shots whose wave reaches a geophone; a line not drawn has 0 for its
// numbers, as the legend shows them.
void fillHeadWave(const ExactHeadWave& wave, LayerModel& model) {
    const auto layer = static_cast<std::size_t>(wave.layer);
    model.waveImpossible[layer] = !wave.drawn();
    for (End end : bothEnds) {
        const ExactWaveEnd& numbers = wave.end[end];
        const bool drawn = wave.exists && numbers.reaches;
        model.lineUnreached[layer][end] = wave.drawn() && !drawn;
        model.reachFrom[layer][end] = drawn ? modelFloat(numbers.reachFrom) : 0.0f;
        model.reachTo[layer][end] = drawn ? modelFloat(numbers.reachTo) : 0.0f;
        model.interceptTime[layer][end] = drawn ? modelFloat(numbers.interceptTime) : 0.0f;
        model.farEndTime[layer][end] = drawn ? modelFloat(numbers.reciprocalTime) : 0.0f;
        model.apparentVelocity[layer][end] =
            drawn ? apparentVelocityFloat(numbers.apparentVelocity) : 0.0f;
    }
}

}  // namespace

std::vector<ExactHeadWave> exactHeadWavesOf(const ModelParameters& parameters,
                                            std::int16_t layerCount) {
    requireLayerCount(layerCount);
    const auto layers = static_cast<std::size_t>(layerCount);
    std::vector<double> velocities;
    std::vector<std::array<double, 2>> thicknesses;
    for (std::size_t layer = 1; layer <= layers; ++layer) {
        velocities.push_back(static_cast<double>(parameters.layerVelocity[layer]));
        if (layer < layers) {
            const auto& thickness = parameters.layerThickness[layer];
            thicknesses.push_back(
                {static_cast<double>(thickness[endA]), static_cast<double>(thickness[endB])});
        }
    }
    const float spreadLength = spreadLengthOf(parameters, ErrorLocation::rayGeometry);
    // The geophones where the display and the commands put them.
    std::vector<double> geophones;
    for (float geophone = 0.0f; geophone < parameters.geophoneCount; geophone += 1.0f)
        geophones.push_back(static_cast<double>(geophone * parameters.geophoneSpacing));
    return exactHeadWaves(velocities, thicknesses, static_cast<double>(spreadLength), geophones);
}

void computeExactLayerModel(const ModelParameters& parameters, LayerModel& model) {
    requireLayerCount(model.layerCount);
    model.spreadLength = spreadLengthOf(parameters, ErrorLocation::rayGeometry);
    fillDirectWave(parameters, model);
    model.reachLimited = true;
    for (End end : bothEnds) {
        model.lineUnreached[1][end] = false;
        model.reachFrom[1][end] = 0.0f;
        model.reachTo[1][end] = model.spreadLength;
    }
    fillInterfaceDips(parameters, model);
    for (const ExactHeadWave& wave : exactHeadWavesOf(parameters, model.layerCount))
        fillHeadWave(wave, model);
}

}  // namespace quentaro
