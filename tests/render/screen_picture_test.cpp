// The scaling of the 640 x 200 screen onto a picture that fills 80 x 25 cells.
#include "render/screen_picture.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

// Both ends of the block are included. A block of -1 to -1 contains no picture pixel, which is how
// a dropped screen pixel is expressed.
struct ScaleCase {
    PictureSize size;
    PixelPoint screenPixel;
    // The lit block of the picture: columns left..right, rows top..bottom.
    int left, right, top, bottom;
};

TEST(ScreenPicture, OneScreenPixelCoversTheBlockThatSamplesIt) {
    // At 480 rows a screen row spans 2.4 picture rows: row 0 covers 0 to 2.4 and gets rows 0 to 2,
    // row 1 covers 2.4 to 4.8 and gets 3 and 4. At 560 columns a screen column spans 0.875, so
    // column 7 covers 6.125 to 7 and no whole column starts inside it.
    constexpr ScaleCase cases[] = {
        {{640, 480}, {0, 0}, 0, 0, 0, 2},
        {{640, 480}, {639, 199}, 639, 639, 478, 479},
        {{640, 480}, {5, 1}, 5, 5, 3, 4},
        {{800, 500}, {0, 0}, 0, 1, 0, 2},
        {{800, 500}, {639, 199}, 799, 799, 498, 499},
        {{560, 350}, {6, 2}, 6, 6, 4, 5},
        {{560, 350}, {7, 2}, -1, -1, -1, -1},  // 7 x 14 cells: every eighth column is dropped
    };
    for (const ScaleCase& scale : cases) {
        GraphicsScreen screen;
        screen.setPixel(scale.screenPixel.x, scale.screenPixel.y, 1);
        const ScreenPicture picture = scaleScreen(screen, scale.size);
        ASSERT_EQ(picture.width, scale.size.width);
        ASSERT_EQ(picture.height, scale.size.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const bool inside =
                    x >= scale.left && x <= scale.right && y >= scale.top && y <= scale.bottom;
                ASSERT_EQ(picture.at(x, y), inside ? 1 : 0)
                    << "picture pixel (" << x << ", " << y << ") of " << picture.width << " x "
                    << picture.height << " for screen pixel (" << scale.screenPixel.x << ", "
                    << scale.screenPixel.y << ")";
            }
        }
    }
}

TEST(ScreenPicture, CellsOfAKnownSizeOrTheDisplaySize) {
    // 80 cells of 10 by 25 cells of 20 pixels. If either cell measure is 0, the display size
    // replaces both.
    EXPECT_EQ(pictureSizeForCells(10, 20), (PictureSize{800, 500}));
    EXPECT_EQ(pictureSizeForCells(0, 20), displayPictureSize);
    EXPECT_EQ(pictureSizeForCells(8, 0), displayPictureSize);
    EXPECT_EQ(scaleScreen(GraphicsScreen{}, {0, 480}).pixels.size(), 0U);
}

TEST(ScreenPicture, TheTopRowsAreKeptUnchanged) {
    GraphicsScreen screen;
    screen.drawLine({0, 0}, {639, 199}, 1);
    const ScreenPicture whole = scaleScreen(screen, {800, 500});
    const ScreenPicture top = topRows(whole, 480);
    ASSERT_EQ(top.width, 800);
    ASSERT_EQ(top.height, 480);
    // The size is asserted first, so the shorter picture sets the length compared. Asking for more
    // rows than there are gives the whole picture.
    EXPECT_TRUE(std::equal(top.pixels.begin(), top.pixels.end(), whole.pixels.begin()));
    EXPECT_EQ(topRows(whole, 900).height, 500);
}

}  // namespace
}  // namespace quentaro
