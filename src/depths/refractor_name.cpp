// The number is the layer's less the surface layer, which has no refractor on top.
#include "depths/refractor_name.h"

namespace quentaro {
namespace {

std::string refractorNumber(std::int16_t layer) {
    return std::to_string(layer - 1);
}

}  // namespace

std::string refractorName(std::int16_t layer) {
    return "refractor " + refractorNumber(layer);
}

std::string refractorTitle(std::int16_t layer) {
    return "Refractor " + refractorNumber(layer);
}

}  // namespace quentaro
