// What the benchmarks share: a three-layer model of dipping interfaces as the display command
// leaves it, and key sources that never run dry.
#pragma once

#include <benchmark/benchmark.h>

#include "console/console.h"
#include "model/ray_geometry.h"
#include "model/travel_times.h"
#include "state/program_state.h"

namespace quentaro::bench {

inline ModelParameters threeLayerParameters() {
    ModelParameters parameters;
    parameters.geophoneSpacing = 10.0f;
    setGeophoneCount(parameters, 24.0f);
    parameters.layerVelocity = {0.0f, 0.5f, 1.5f, 3.0f, 0.0f};
    parameters.layerThickness[1] = {5.0f, 8.0f};
    parameters.layerThickness[2] = {20.0f, 12.0f};
    return parameters;
}

inline ProgramState threeLayerState() {
    ProgramState state;
    state.parameters = threeLayerParameters();
    state.layerModel.layerCount = 3;
    computeRayGeometry(state.parameters, state.layerModel);
    computeTravelTimes(state.parameters, state.layerModel);
    return state;
}

// The same key for ever.
class EndlessKeys : public KeySource {
  public:
    explicit EndlessKeys(char key) : key_{Key::Kind::character, key} {}
    Key nextKey() override { return key_; }

  private:
    Key key_;
};

}  // namespace quentaro::bench
