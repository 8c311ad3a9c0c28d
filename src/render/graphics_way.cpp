// The names the `--graphics` option accepts, as a table.
#include "render/graphics_way.h"

#include <array>
#include <utility>

namespace quentaro {

namespace {
// Both functions below read this one table, so a new row is accepted and listed at once, in table
// order; the array size must grow with it.
constexpr std::array<std::pair<std::string_view, GraphicsRequest>, 5> requestNames = {{
    {"auto", GraphicsRequest::automatic},
    {"kitty", GraphicsRequest::kitty},
    {"iterm", GraphicsRequest::iterm},
    {"sixel", GraphicsRequest::sixel},
    {"cells", GraphicsRequest::cells},
}};
}  // namespace

std::optional<GraphicsRequest> graphicsRequestNamed(std::string_view name) {
    for (const auto& [text, request] : requestNames) {
        // The whole name must match, case included, so "Kitty" or an empty name finds nothing.
        if (text == name) return request;
    }
    return std::nullopt;
}

std::string graphicsRequestNameList() {
    std::string list;
    for (std::size_t at = 0; at < requestNames.size(); ++at) {
        // With five names, " or " comes before index 4 and ", " before 1 to 3.
        if (at > 0) list += at + 1 == requestNames.size() ? " or " : ", ";
        list += requestNames[at].first;
    }
    return list;
}

}  // namespace quentaro
