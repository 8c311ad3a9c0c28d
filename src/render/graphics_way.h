// The ways the graphics screen can reach a terminal, and the `--graphics` choice that picks one
// or leaves it to the start-up probe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quentaro {

enum class GraphicsWay { cells, kitty, iterm, sixel };

// `automatic` lets the probe decide; the others force their way.
enum class GraphicsRequest { automatic, cells, kitty, iterm, sixel };

// "auto", "cells", "kitty", "iterm" or "sixel"; anything else has no request.
std::optional<GraphicsRequest> graphicsRequestNamed(std::string_view name);

// The accepted names for messages: "auto, kitty, iterm, sixel or cells".
std::string graphicsRequestNameList();

}  // namespace quentaro
