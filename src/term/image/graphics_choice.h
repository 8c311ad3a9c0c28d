// The choice, made once at start-up, of how the graphics screen is shown: from the
// `--graphics` request, whether the program runs inside tmux, and what the probe learnt.
#pragma once

#include <string>

#include "render/graphics_way.h"
#include "term/image/terminal_probe.h"

namespace quentaro {

struct ProbeResult {
    GraphicsWay way = GraphicsWay::cells;
    int cellWidth = 0;  // pixels, 0 when not known
    int cellHeight = 0;
    std::string leftoverKeys;  // typed during the probe, to be read before any other key
};

// False when the answer is known without asking the terminal: `cells`. Inside tmux tmux itself
// answers: it passes no kitty or iTerm2 image through, but from version 3.4 on may show sixel
// images, and says so.
bool probeNeeded(GraphicsRequest request);

// `tmuxSet`: the TMUX variable is in the environment. `replies` is what the probe gave, or a
// default `ProbeReplies` when there was none.
ProbeResult chooseGraphics(GraphicsRequest request, bool tmuxSet, const ProbeReplies& replies);

}  // namespace quentaro
