// How a refractor is named to the user: by its place under the surface layer, so that the top
// of layer 2 is refractor 1. Messages, warnings and reports all say it this way.
#pragma once

#include <cstdint>
#include <string>

namespace quentaro {

// "refractor 1" for the top of layer 2, within a sentence.
std::string refractorName(std::int16_t layer);

// "Refractor 1" for the top of layer 2, to begin a line.
std::string refractorTitle(std::int16_t layer);

}  // namespace quentaro
