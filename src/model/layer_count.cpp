// The one range check of the layer count.
#include "model/layer_count.h"

#include <stdexcept>

namespace quentaro {

std::int16_t checkedLayerCount(const LayerModel& model) {
    if (model.layerCount < 1 || model.layerCount > maxLayers)
        throw std::out_of_range("layerCount outside 1 to 4");
    return model.layerCount;
}

// With layerCount 4 and only waves 3 and 4 impossible, the result is 2; layer 1 ends the walk
// without its flag being read.
std::int16_t deepestLayerOf(const LayerModel& model) {
    // Checked first, since the count indexes waveImpossible.
    std::int16_t layer = checkedLayerCount(model);
    while (layer > 1 && model.waveImpossible[static_cast<std::size_t>(layer)]) --layer;
    return layer;
}

}  // namespace quentaro
