// The value of --layers, the same for the fit and for the depths' fit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quentaro {

// Takes 1 to 4 into `layers`, or "auto" as none (the count is chosen); anything else is said in
// words.
std::string takeLayerCount(std::optional<std::int16_t>& layers, const std::string& value);

}  // namespace quentaro
