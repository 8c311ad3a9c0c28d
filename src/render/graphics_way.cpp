// The names the `--graphics` option accepts, as a table.
#include "render/graphics_way.h"

#include <array>
#include <utility>

namespace quentaro {

namespace {
constexpr std::array<std::pair<std::string_view, GraphicsRequest>, 5> requestNames = {{
    {"auto", GraphicsRequest::automatic},
    {"cells", GraphicsRequest::cells},
    {"kitty", GraphicsRequest::kitty},
    {"iterm", GraphicsRequest::iterm},
    {"sixel", GraphicsRequest::sixel},
}};
}  // namespace

std::optional<GraphicsRequest> graphicsRequestNamed(std::string_view name) {
    for (const auto& [text, request] : requestNames) {
        if (text == name) return request;
    }
    return std::nullopt;
}

}  // namespace quentaro
