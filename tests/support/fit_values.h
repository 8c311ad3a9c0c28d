// The fit's double-precision values of a model the program holds in its floats, for the tests
// that set the fit's parts against the display's model.
#pragma once

#include <cstddef>

#include "fit/fit_forward_model.h"
#include "state/program_state.h"

namespace quentaro::testing {

inline FitModelValues fitValuesOf(const ModelParameters& p, const LayerModel& model) {
    FitModelValues v;
    v.layerCount = model.layerCount;
    v.spreadLength = static_cast<double>(model.spreadLength);
    for (std::size_t i = 1; i <= 4; ++i) v.velocity[i] = static_cast<double>(p.layerVelocity[i]);
    for (std::size_t m = 1; m <= 3; ++m) {
        v.thicknessA[m] = static_cast<double>(p.layerThickness[m][endA]);
        v.thicknessB[m] = static_cast<double>(p.layerThickness[m][endB]);
    }
    return v;
}

}  // namespace quentaro::testing
