// The PNG of a screen picture: one bit of grey a pixel, and every pixel decoding (through
// libpng) to the picture's own, for widths that fill their last byte and widths that do not.
#include "render/picture_png.h"

#include <gtest/gtest.h>

#include "term/image/image_test_support.h"

namespace quentaro {
namespace {

// The IHDR chunk follows the 8-byte signature and its own length and type.
constexpr std::size_t bitDepthAt = 8 + 8 + 8;
constexpr std::size_t colourTypeAt = bitDepthAt + 1;

TEST(PicturePng, ATwoColourPictureIsOneBitGreyAndDecodesToItsPixels) {
    // Rows of 259 and 500 bytes need their repeats and runs split into several matches.
    constexpr PictureSize sizes[] = {{640, 480}, {800, 500}, {803, 425},
                                     {5, 3},     {2072, 30}, {4000, 20}};
    for (const bool noisy : {false, true}) {
        const GraphicsScreen screen = testing::image::sampleScreen(noisy);
        for (const PictureSize size : sizes) {
            const std::string png = pngOfPicture(scaleScreen(screen, size));
            ASSERT_GT(png.size(), colourTypeAt) << size.width << " x " << size.height;
            EXPECT_EQ(png[bitDepthAt], 1) << size.width << " x " << size.height;
            EXPECT_EQ(png[colourTypeAt], 0) << "grey, " << size.width << " x " << size.height;
            const testing::image::DecodedImage image = testing::image::decodePng(png);
            ASSERT_EQ(image.width, size.width);
            ASSERT_EQ(image.height, size.height);
            testing::image::expectShowsScreen(image, screen, size.height);
        }
    }
}

// A plot row, and below it the same but for the last pixel, which ends the row's last byte.
GraphicsScreen screenOfARowChangedAtItsEnd() {
    GraphicsScreen screen = testing::image::sampleScreen(false);
    screen.drawLine({0, 120}, {639, 120}, 1);
    screen.drawLine({0, 121}, {638, 121}, 1);
    return screen;
}

TEST(PicturePng, TheScreensPngIsThatOfItsScaledPicture) {
    constexpr PictureSize sizes[] = {{640, 480}, {803, 425}, {5, 3}, {641, 201}, {560, 350}};
    const GraphicsScreen screens[] = {testing::image::sampleScreen(true),
                                      screenOfARowChangedAtItsEnd()};
    for (const GraphicsScreen& screen : screens) {
        for (const PictureSize size : sizes) {
            const std::string png = pngOfScreen(screen, size);
            EXPECT_EQ(png, pngOfPicture(scaleScreen(screen, size)))
                << size.width << " x " << size.height;
            const testing::image::DecodedImage image = testing::image::decodePng(png);
            ASSERT_EQ(image.width, size.width);
            ASSERT_EQ(image.height, size.height);
            testing::image::expectShowsScreen(image, screen, size.height);
        }
    }
    EXPECT_TRUE(pngOfScreen(screens[0], {640, 0}).empty());
}

TEST(PicturePng, AnEmptyPictureGivesNoBytes) {
    EXPECT_TRUE(pngOfPicture(ScreenPicture{}).empty());
    EXPECT_TRUE(pngOfPicture(scaleScreen(GraphicsScreen{}, {0, 480})).empty());
}

}  // namespace
}  // namespace quentaro
