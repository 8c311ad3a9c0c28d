// The sums must be positive and at least one layer in use; then, from the top, no layer may be
// slower than the one above it.
#include "model/model_verdict.h"

namespace quentaro {
namespace {

bool sumsArePositive(const ModelParameters& parameters) {
    float velocitySum = 0.0f;
    for (std::size_t layer = 1; layer <= 4; ++layer) velocitySum += parameters.layerVelocity[layer];
    if (velocitySum <= 0.0f) return false;
    float thicknessSum = 0.0f;
    for (std::size_t layer = 1; layer <= 3; ++layer)
        for (End end : bothEnds) thicknessSum += parameters.layerThickness[layer][end];
    return thicknessSum > 0.0f;
}

// The first layer, from the top, slower than the layer above it; 0 when there is none.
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

ModelVerdict modelVerdict(const ModelParameters& parameters) {
    const std::int16_t layerCount = layerCountOf(parameters);
    if (!sumsArePositive(parameters) || layerCount == 0)
        return {ModelOutcome::nothingToModel, layerCount, 0};
    const std::int16_t inversion = firstInversion(parameters, layerCount);
    if (inversion != 0) return {ModelOutcome::velocityInversion, layerCount, inversion};
    return {ModelOutcome::passes, layerCount, 0};
}

}  // namespace quentaro
