// Whether the parameters make a model that can be displayed, decided from the parameters
// alone: the checks of "(D)isplay model" before anything is computed.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

enum class ModelOutcome : std::int16_t {
    passes,             // a model of `layerCount` layers
    nothingToModel,     // no velocity, no thickness, or no layer before the first velocity of 0
    velocityInversion,  // layer `inversionLayer` is slower than the layer above it
};

struct ModelVerdict {
    ModelOutcome outcome = ModelOutcome::nothingToModel;
    std::int16_t layerCount = 0;
    std::int16_t inversionLayer = 0;  // 0 unless a velocity inversion
    bool operator==(const ModelVerdict&) const = default;
};

// The number of layers in use: the layers above the first velocity of exactly 0.
std::int16_t layerCountOf(const ModelParameters& parameters);

// Velocity sum, thickness sum, layer count, velocity inversion, in that order: the first check
// that fails gives the verdict.
ModelVerdict modelVerdict(const ModelParameters& parameters);

}  // namespace quentaro
