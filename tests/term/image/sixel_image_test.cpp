// The sixel picture, decoded again by libsixel's own sixel2png, reproduces the screen at the
// scale chosen; in a terminal of 25 rows it leaves the bottom row to the text.
#include "term/image/sixel_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "image_test_support.h"
#include "support/temporary_directory.h"
#include "term/image/picture_output.h"

namespace quentaro {
namespace {

// Each picture goes through a scratch file to the external sixel2png, which must be on the PATH,
// and its PNG is read back and compared with the screen pixel by pixel. The first test decodes the
// bare sixel string at two sizes. The second takes the whole output for a terminal and strips the
// cursor sequences around the picture before decoding.
testing::image::DecodedImage decodeSixel(const std::string& sixel) {
    const testing::TemporaryDirectory scratch("quentaro-sixel");
    const std::filesystem::path in = scratch.path() / "in.six";
    const std::filesystem::path out = scratch.path() / "out.png";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // command reads it.
    std::ofstream(in, std::ios::binary) << sixel;
    const std::string command = "sixel2png -i '" + in.string() + "' -o '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return testing::image::decodePng(testing::fileText(out));
}

TEST(SixelImage, DecodedAgainItReproducesTheScreenAtTheChosenScale) {
    const GraphicsScreen screen = testing::image::sampleScreen(false);
    for (const PictureSize size : {PictureSize{800, 500}, PictureSize{560, 350}}) {
        const std::string sixel = sixelShowBytes(scaleScreen(screen, size));
        ASSERT_TRUE(sixel.starts_with("\x1bP")) << "a device control string";
        ASSERT_TRUE(sixel.ends_with("\x1b\\"));
        const testing::image::DecodedImage image = decodeSixel(sixel);
        ASSERT_EQ(image.width, size.width);
        ASSERT_EQ(image.height, size.height);
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        testing::image::expectShowsScreen(image, screen, size.height);
    }
}

TEST(SixelImage, InA25RowTerminalThePictureStopsAboveTheLastRow) {
    const GraphicsScreen screen = testing::image::sampleScreen(false);
    ProbeResult graphics{GraphicsWay::sixel, 10, 20, ""};
    // With cells 20 high, the full 500 pixel rows take 25 text rows. A terminal of 25 rows gets 24
    // x 20 = 480; one of 26 has room for all 500.
    const std::pair<int, int> rowsAndHeight[] = {{25, 480}, {24, 480}, {26, 500}, {50, 500}};
    for (const auto& [terminalRows, height] : rowsAndHeight) {
        std::string bytes = showPictureBytes(screen, graphics, terminalRows);
        // ESC 7 saves the cursor and ESC 8 restores it. The literals are split because a hex
        // escape takes every hex digit that follows: joined, the 7 would become part of the
        // escape.
        const std::string_view framing =
            "\x1b"
            "7\x1b[1;1H";
        ASSERT_TRUE(bytes.starts_with(framing)) << terminalRows << " rows";
        ASSERT_TRUE(
            bytes.ends_with("\x1b"
                            "8"))
            << terminalRows << " rows";
        // The 2 is the length of the closing ESC 8.
        bytes = bytes.substr(framing.size(), bytes.size() - framing.size() - 2);
        const testing::image::DecodedImage image = decodeSixel(bytes);
        ASSERT_EQ(image.width, 800) << terminalRows << " rows";
        ASSERT_EQ(image.height, height) << terminalRows << " rows";
        SCOPED_TRACE(std::to_string(terminalRows) + " rows");
        // The scale stays that of 500 rows even when 480 are shown, so a short picture must be cut
        // at the bottom, not squeezed.
        testing::image::expectShowsScreen(image, screen, 500);
    }
}

}  // namespace
}  // namespace quentaro
