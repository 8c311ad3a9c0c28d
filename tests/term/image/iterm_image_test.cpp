// The iTerm2 inline image: one sequence whose arguments stretch the PNG over 80 x 25 cells
// and whose payload is the scaled screen.
#include "term/image/iterm_image.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "image_test_support.h"

namespace quentaro {
namespace {

// Takes one iTerm2 sequence apart in the order it is laid out: the fixed start, the arguments up
// to the colon, then the base64 payload up to the closing BEL. The arguments are checked as text,
// and the payload is decoded to a PNG and compared with the screen it was scaled from.
TEST(ItermImage, OneSequenceCarriesAPngStretchedOver80By25Cells) {
    const GraphicsScreen screen = testing::image::sampleScreen(false);
    const std::string bytes = itermShowBytes(scaleScreen(screen, displayPictureSize));
    const std::string_view start = "\x1b]1337;File=";
    ASSERT_TRUE(bytes.starts_with(start));
    ASSERT_TRUE(bytes.ends_with('\a'));
    const std::size_t colon = bytes.find(':');
    ASSERT_NE(colon, std::string::npos);

    std::map<std::string, std::string> arguments;
    std::string_view list = std::string_view(bytes).substr(start.size(), colon - start.size());
    while (!list.empty()) {
        const std::string_view argument = list.substr(0, list.find(';'));
        const std::size_t equals = argument.find('=');
        arguments[std::string(argument.substr(0, equals))] = argument.substr(equals + 1);
        list.remove_prefix(std::min(list.size(), argument.size() + 1));
    }
    // A missing argument reads as empty text here, so it fails its comparison.
    EXPECT_EQ(arguments["inline"], "1");
    EXPECT_EQ(arguments["width"], "80");
    EXPECT_EQ(arguments["height"], "25");
    EXPECT_EQ(arguments["preserveAspectRatio"], "0");
    EXPECT_EQ(arguments["doNotMoveCursor"], "1");

    // The 2 taken off stands for the colon and the closing BEL.
    const std::string png = testing::image::base64Decode(
        std::string_view(bytes).substr(colon + 1, bytes.size() - colon - 2));
    // The size counts the decoded PNG bytes, not the longer base64 text.
    EXPECT_EQ(arguments["size"], std::to_string(png.size()));
    const testing::image::DecodedImage image = testing::image::decodePng(png);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    testing::image::expectShowsScreen(image, screen, 480);
}

}  // namespace
}  // namespace quentaro
