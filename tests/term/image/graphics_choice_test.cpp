// The `--graphics` request, tmux, and the probe's replies together decide the way.
#include "term/image/graphics_choice.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

// The tests hand chooseGraphics made-up replies, with no terminal or parser behind them, and check
// which way comes out. Most start from the replies built here: kitty graphics confirmed, device
// attributes seen, cells of 9 by 18 and one key typed meanwhile. The size and the key must come
// through unchanged whatever way is chosen. The last test covers the words the option accepts.
ProbeReplies kittyReplies() {
    ProbeReplies replies;
    replies.kittyGraphics = true;
    replies.deviceAttributesSeen = true;
    replies.cellWidth = 9;
    replies.cellHeight = 18;
    replies.leftoverKeys = "x";
    return replies;
}

struct ChoiceCase {
    GraphicsRequest request;
    bool tmuxSet;
    bool probeNeeded;
    GraphicsWay way;
};

TEST(GraphicsChoice, RequestAndTmuxDecideWhetherToProbeAndTheWay) {
    // A named way wins over both the replies and tmux: iterm and sixel come out although the
    // replies speak for kitty. Only the automatic request depends on tmux, where the kitty answer
    // no longer counts. Cells is the one request that needs no probe.
    constexpr ChoiceCase cases[] = {
        {GraphicsRequest::automatic, false, true, GraphicsWay::kitty},
        {GraphicsRequest::automatic, true, true, GraphicsWay::cells},
        {GraphicsRequest::cells, false, false, GraphicsWay::cells},
        {GraphicsRequest::cells, true, false, GraphicsWay::cells},
        {GraphicsRequest::kitty, true, true, GraphicsWay::kitty},
        {GraphicsRequest::iterm, false, true, GraphicsWay::iterm},
        {GraphicsRequest::sixel, true, true, GraphicsWay::sixel},
    };
    for (const ChoiceCase& choice : cases) {
        // The index is the distance from the start of the array, so the loop must take its cases
        // by reference.
        const int index = static_cast<int>(&choice - cases);
        EXPECT_EQ(probeNeeded(choice.request), choice.probeNeeded) << "case " << index;
        const ProbeResult result = chooseGraphics(choice.request, choice.tmuxSet, kittyReplies());
        EXPECT_EQ(result.way, choice.way) << "case " << index;
        EXPECT_EQ(result.cellWidth, 9) << "case " << index;
        EXPECT_EQ(result.cellHeight, 18) << "case " << index;
        EXPECT_EQ(result.leftoverKeys, "x") << "case " << index;
    }
}

TEST(GraphicsChoice, InsideTmuxAutomaticTakesSixelWhereTmuxListsIt) {
    ProbeReplies replies = kittyReplies();
    replies.sixelListed = true;
    EXPECT_EQ(chooseGraphics(GraphicsRequest::automatic, true, replies).way, GraphicsWay::sixel);
    EXPECT_EQ(chooseGraphics(GraphicsRequest::automatic, false, replies).way, GraphicsWay::kitty);
    // The width is still 9; a height of zero alone rules sixel out for the automatic request.
    replies.cellHeight = 0;
    EXPECT_EQ(chooseGraphics(GraphicsRequest::automatic, true, replies).way, GraphicsWay::cells);
}

TEST(GraphicsChoice, AForcedSixelNeedsNoReportedCellSize) {
    EXPECT_EQ(chooseGraphics(GraphicsRequest::sixel, false, ProbeReplies{}).way,
              GraphicsWay::sixel);
}

TEST(GraphicsChoice, TheOptionNamesTheRequests) {
    // Names match whole and in lower case; anything else, the empty word included, gives no
    // request.
    const std::pair<const char*, std::optional<GraphicsRequest>> names[] = {
        {"auto", GraphicsRequest::automatic},
        {"cells", GraphicsRequest::cells},
        {"kitty", GraphicsRequest::kitty},
        {"iterm", GraphicsRequest::iterm},
        {"sixel", GraphicsRequest::sixel},
        {"Auto", std::nullopt},
        {"", std::nullopt},
        {"sixels", std::nullopt},
    };
    for (const auto& [name, request] : names) {
        EXPECT_EQ(graphicsRequestNamed(name), request) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace quentaro
