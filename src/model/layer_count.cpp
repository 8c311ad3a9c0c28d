// The one range check of the layer count.
#include "model/layer_count.h"

#include <stdexcept>

namespace quentaro {

std::int16_t checkedLayerCount(const LayerModel& model) {
    if (model.layerCount < 1 || model.layerCount > maxLayers)
        throw std::out_of_range("layerCount outside 1 to 4");
    return model.layerCount;
}

}  // namespace quentaro
