// Velocity sum, thickness sum, layer count, velocity inversion: the first check that fails
// ends the test; only the inversion says why.
#include "params/model_checks.h"

#include "params/parameter_menu.h"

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

void showInversion(Console& console, std::int16_t layer) {
    console.setCursor(static_cast<std::int16_t>(12 + layer), 48);
    console.setColour(reverseColours);
    console.printText("VELOCITY INVERSION NOT ALLOWED", LineEnd::yes);
    console.setColour(normalColours);
}

}  // namespace

std::int16_t layerCountOf(const ModelParameters& parameters) {
    for (std::int16_t layer = 1; layer <= 4; ++layer)
        if (parameters.layerVelocity[static_cast<std::size_t>(layer)] == 0.0f)
            return static_cast<std::int16_t>(layer - 1);
    return 4;
}

bool checkModel(Console& console, ProgramState& state) {
    const ModelParameters& parameters = state.parameters;
    const std::int16_t layerCount = layerCountOf(parameters);
    bool passed = sumsArePositive(parameters) && layerCount > 0;
    if (passed && layerCount > 1) {
        const std::int16_t inversion = firstInversion(parameters, layerCount);
        if (inversion != 0) {
            showInversion(console, inversion);
            passed = false;
        }
    }
    if (!passed) {
        drawParameterFields(console, parameters);
        return false;
    }
    state.layerModel.layerCount = layerCount;
    return true;
}

}  // namespace quentaro
