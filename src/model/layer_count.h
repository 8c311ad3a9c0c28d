// The layer count as the computations and the display read it.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

// The model's `layerCount`, which indexes the per-layer fields. The model checks let no count
// outside 1 to 4 through, so one here is a fault of the program: it throws std::out_of_range.
std::int16_t checkedLayerCount(const LayerModel& model);

// The deepest layer in use whose wave exists: the layer count unless the exact geometry found
// that layer's head wave impossible (the direct wave of layer 1 always exists). The display's
// window and its reciprocal-time label follow it.
std::int16_t deepestLayerOf(const LayerModel& model);

}  // namespace quentaro
