// The model checks as a verdict: sums first, then the layer count, then the first inversion
// from the top. Equal velocities are no inversion.
#include "model/model_verdict.h"

#include <cstddef>

namespace quentaro {
namespace {

float velocitySum(const ModelParameters& parameters) {
    float sum = 0.0f;
    for (std::size_t layer = 1; layer <= 4; ++layer) sum += parameters.layerVelocity[layer];
    return sum;
}

// All six thicknesses count, whatever the number of layers in use.
float thicknessSum(const ModelParameters& parameters) {
    float sum = 0.0f;
    for (std::size_t layer = 1; layer <= 3; ++layer)
        for (End end : bothEnds) sum += parameters.layerThickness[layer][end];
    return sum;
}

std::int16_t firstInversion(const ModelParameters& parameters, std::int16_t layerCount) {
    for (std::int16_t layer = 2; layer <= layerCount; ++layer)
        if (parameters.layerVelocity[static_cast<std::size_t>(layer - 1)] >
            parameters.layerVelocity[static_cast<std::size_t>(layer)])
            return layer;
    return 0;
}

}  // namespace

std::int16_t layerCountOf(const ModelParameters& parameters) {
    for (std::int16_t layer = 1; layer <= 4; ++layer)
        if (parameters.layerVelocity[static_cast<std::size_t>(layer)] == 0.0f)
            return static_cast<std::int16_t>(layer - 1);
    return 4;
}

ModelCheck judgeModel(const ModelParameters& parameters) {
    ModelCheck check;
    if (velocitySum(parameters) <= 0.0f) return {ModelVerdict::noVelocity, 0, 0};
    if (thicknessSum(parameters) <= 0.0f) return {ModelVerdict::noThickness, 0, 0};
    check.layerCount = layerCountOf(parameters);
    if (check.layerCount == 0) return {ModelVerdict::noTopLayer, 0, 0};
    check.inversionLayer = firstInversion(parameters, check.layerCount);
    if (check.inversionLayer != 0) check.verdict = ModelVerdict::velocityInversion;
    return check;
}

}  // namespace quentaro
