// Building model inputs for the model tests from short case tables, and checking the program's
// errors raised by a model step.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "state/program_error.h"
#include "state/program_state.h"

namespace quentaro::testing {

// One earth model: the velocities of the layers in use, from the top (their number is the layer
// count), and the thickness of each upper layer at end A and end B.
struct EarthModel {
    std::vector<float> velocities;
    std::vector<std::array<float, 2>> thicknesses;
    float geophoneSpacing = 10.0f;
    float geophoneCount = 12.0f;
};

inline ModelParameters parametersOf(const EarthModel& earth) {
    ModelParameters parameters;
    parameters.geophoneSpacing = earth.geophoneSpacing;
    parameters.geophoneCount = earth.geophoneCount;
    for (std::size_t m = 0; m < earth.velocities.size(); ++m)
        parameters.layerVelocity[m + 1] = earth.velocities[m];
    for (std::size_t m = 0; m < earth.thicknesses.size(); ++m)
        parameters.layerThickness[m + 1] = earth.thicknesses[m];
    return parameters;
}

inline LayerModel layerModelOf(const EarthModel& earth) {
    LayerModel model;
    model.layerCount = static_cast<std::int16_t>(earth.velocities.size());
    return model;
}

inline std::string describe(const EarthModel& earth) {
    std::ostringstream text;
    text.precision(9);
    text << "velocities";
    for (float velocity : earth.velocities) text << ' ' << velocity;
    text << "; thicknesses (A/B)";
    for (const auto& thickness : earth.thicknesses)
        text << ' ' << thickness[0] << '/' << thickness[1];
    text << "; " << earth.geophoneCount << " geophones " << earth.geophoneSpacing << " apart";
    return text.str();
}

}  // namespace quentaro::testing
