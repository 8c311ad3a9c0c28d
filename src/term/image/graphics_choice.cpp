// The `automatic` rule: kitty's own protocol where it answers, the iTerm2 image where the
// terminal names itself as one that shows it, sixel where it is listed and the cell size is
// known to scale to, and the cells everywhere else; inside tmux only sixel or the cells.
#include "term/image/graphics_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace quentaro {

namespace {

// The terminals that show the iTerm2 inline image, as XTVERSION names them.
constexpr std::array<std::string_view, 2> itermImageTerminals = {"iTerm2", "WezTerm"};

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    const auto sameLetter = [](char left, char right) {
        return std::tolower(static_cast<unsigned char>(left)) ==
               std::tolower(static_cast<unsigned char>(right));
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), sameLetter) !=
           text.end();
}

bool namesItermImageTerminal(std::string_view version) {
    return std::any_of(itermImageTerminals.begin(), itermImageTerminals.end(),
                       [&](std::string_view name) { return containsIgnoringCase(version, name); });
}

// Without the cell size a sixel picture could not be made to fit the cells.
bool sixelFits(const ProbeReplies& replies) {
    return replies.sixelListed && replies.cellWidth > 0 && replies.cellHeight > 0;
}

GraphicsWay automaticWay(bool tmuxSet, const ProbeReplies& replies) {
    if (tmuxSet) return sixelFits(replies) ? GraphicsWay::sixel : GraphicsWay::cells;
    if (replies.kittyGraphics) return GraphicsWay::kitty;
    if (namesItermImageTerminal(replies.terminalVersion)) return GraphicsWay::iterm;
    if (sixelFits(replies)) return GraphicsWay::sixel;
    return GraphicsWay::cells;
}

GraphicsWay chosenWay(GraphicsRequest request, bool tmuxSet, const ProbeReplies& replies) {
    switch (request) {
        case GraphicsRequest::automatic:
            return automaticWay(tmuxSet, replies);
        case GraphicsRequest::cells:
            return GraphicsWay::cells;
        case GraphicsRequest::kitty:
            return GraphicsWay::kitty;
        case GraphicsRequest::iterm:
            return GraphicsWay::iterm;
        case GraphicsRequest::sixel:
            return GraphicsWay::sixel;
    }
    return GraphicsWay::cells;
}

}  // namespace

bool probeNeeded(GraphicsRequest request) {
    return request != GraphicsRequest::cells;
}

ProbeResult chooseGraphics(GraphicsRequest request, bool tmuxSet, const ProbeReplies& replies) {
    return {chosenWay(request, tmuxSet, replies), replies.cellWidth, replies.cellHeight,
            replies.leftoverKeys};
}

}  // namespace quentaro
