// One digit from 1 to 4, or "auto".
#include "app/layer_count_option.h"

namespace quentaro {

// Turns the text of --layers into a count: "3" gives 3, "auto" empties it, and a refused "5" or
// "12" leaves it as it was.
std::string takeLayerCount(std::optional<std::int16_t>& layers, const std::string& value) {
    if (value == "auto") {
        layers.reset();
    } else if (value.size() == 1 && value[0] >= '1' && value[0] <= '4') {
        layers = static_cast<std::int16_t>(value[0] - '0');
    } else {
        return "--layers takes 1 to 4 or auto, not '" + value + "'";
    }
    return {};
}

}  // namespace quentaro
