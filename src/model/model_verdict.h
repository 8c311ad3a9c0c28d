// The verdict of the model checks, apart from any screen: whether a model can be computed, how
// many layers it has, and which layer is slower than the one above it.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

enum class ModelVerdict { passes, noVelocity, noThickness, noTopLayer, velocityInversion };

struct ModelCheck {
    ModelVerdict verdict = ModelVerdict::passes;
    std::int16_t layerCount = 0;      // 1 to 4 when the model passes
    std::int16_t inversionLayer = 0;  // the first layer slower than the one above it, or 0
};

// The number of layers in use: the layers above the first velocity of exactly 0.
std::int16_t layerCountOf(const ModelParameters& parameters);

// Velocity sum, thickness sum, layer count, velocity inversion, in this order; the first that
// fails gives the verdict.
ModelCheck judgeModel(const ModelParameters& parameters);

}  // namespace quentaro
