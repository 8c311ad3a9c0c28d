// The first arrival of a model at a distance along the spread: the earliest of the straight
// lines the display draws for one shot, and which layer's wave it is.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

struct Arrival {
    float time = 0.0f;
    std::int16_t layer = 0;  // 1 for the direct wave, n for the head wave along layer n
};

// The arrival time of a layer's line at distance x from end A (0 to the spread length) for the
// shot at `shot`: the forward line runs from its intercept time at x = 0 to the reciprocal time
// at the spread length, the reverse line the other way.
float lineTime(const LayerModel& model, std::int16_t layer, End shot, float x);

// The earliest line at x of the waves that exist; of lines that arrive together, the
// shallowest layer.
Arrival firstArrival(const LayerModel& model, End shot, float x);

}  // namespace quentaro
