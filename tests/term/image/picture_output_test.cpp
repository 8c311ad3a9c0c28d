// What the front end writes to show and hide the picture in each way.
#include "term/image/picture_output.h"

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "term/image/kitty_image.h"

namespace quentaro {
namespace {

// Checks the bytes around a picture: ESC 7 saves the cursor, ESC [1;1H moves it to the top left,
// the picture follows, and ESC 8 puts the cursor back. Hiding is checked as a pair: the sequence
// to write, and whether the caller must repaint because no sequence removes the picture.
TEST(PictureOutput, EachWayDrawsFromTheTopLeftAndKeepsTheCursor) {
    const GraphicsScreen screen = testing::image::sampleScreen(false);
    const std::pair<GraphicsWay, std::string_view> ways[] = {
        {GraphicsWay::kitty, "\x1b_Ga=T,"},
        {GraphicsWay::iterm, "\x1b]1337;File="},
        {GraphicsWay::sixel, "\x1bP"},
    };
    for (const auto& [way, picture] : ways) {
        const std::string bytes = showPictureBytes(screen, {way, 10, 20, ""}, 25);
        // ESC and 7 are separate literals because a hex escape takes in every hex digit after it:
        // "\x1b7" would be one character, 0x1b7.
        const std::string start = std::string(
                                      "\x1b"
                                      "7\x1b[1;1H") +
                                  std::string(picture);
        EXPECT_TRUE(bytes.starts_with(start)) << testing::image::wayName(way);
        EXPECT_TRUE(
            bytes.ends_with("\x1b"
                            "8"))
            << testing::image::wayName(way);
    }
    // Without a picture even the cursor framing is left out.
    EXPECT_EQ(showPictureBytes(screen, {GraphicsWay::cells, 10, 20, ""}, 25), "");
}

TEST(PictureOutput, OnlyKittyIsHiddenBySequenceTheOthersByRepainting) {
    EXPECT_EQ(hidePictureBytes(GraphicsWay::kitty), kittyHideBytes(kittyPictureId));
    for (const GraphicsWay way : {GraphicsWay::cells, GraphicsWay::iterm, GraphicsWay::sixel}) {
        EXPECT_EQ(hidePictureBytes(way), "") << testing::image::wayName(way);
    }
    // The empty hide sequence of cells asks for no repaint, since no picture was drawn.
    EXPECT_FALSE(hideNeedsRepaint(GraphicsWay::cells));
    EXPECT_FALSE(hideNeedsRepaint(GraphicsWay::kitty));
    EXPECT_TRUE(hideNeedsRepaint(GraphicsWay::iterm));
    EXPECT_TRUE(hideNeedsRepaint(GraphicsWay::sixel));
}

}  // namespace
}  // namespace quentaro
