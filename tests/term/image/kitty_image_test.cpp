// kitty's graphics protocol: the escape sequences carry a PNG of the scaled screen, placed over
// 80 x 25 cells, in chunks the protocol accepts; the delete sequence names the same image.
#include "term/image/kitty_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_test_support.h"

namespace quentaro {
namespace {

using testing::image::GraphicsCommand;
using testing::image::graphicsCommands;

// Turns a sample screen, plain and then noisy, into kitty escape sequences and parses them back
// into graphics commands. The keys and size of each chunk are checked first; then the payloads are
// joined in order, decoded from base64 and PNG, and the picture is compared with the screen it
// came from. The second test parses the hide sequence for the same image number, 77, which links
// showing and hiding.
TEST(KittyImage, TheChunksCarryAPngOfTheScreenOver80By25Cells) {
    for (const bool noisy : {false, true}) {
        const GraphicsScreen screen = testing::image::sampleScreen(noisy);
        const ScreenPicture picture = scaleScreen(screen, pictureSizeForCells(10, 20));
        const std::vector<GraphicsCommand> commands = graphicsCommands(kittyShowBytes(picture, 77));
        ASSERT_FALSE(commands.empty());
        // Noise compresses badly, so its PNG outgrows one chunk; without this check the rules for
        // continued chunks could pass untested.
        if (noisy) {
            ASSERT_GT(commands.size(), 1U) << "the noisy screen should need chunks";
        }

        const auto& first = commands.front().keys;
        EXPECT_EQ(first.at("a"), "T");
        EXPECT_EQ(first.at("f"), "100");
        EXPECT_EQ(first.at("i"), "77");
        EXPECT_EQ(first.at("c"), "80");
        EXPECT_EQ(first.at("r"), "25");
        EXPECT_EQ(first.at("C"), "1") << "the cursor must stay put";
        std::string text;
        for (std::size_t index = 0; index < commands.size(); ++index) {
            const GraphicsCommand& command = commands[index];
            const bool last = index + 1 == commands.size();
            // m=1 announces another chunk and m=0 ends the picture; a lone command is first and
            // last at once, so it carries 0.
            EXPECT_EQ(command.keys.at("m"), last ? "0" : "1") << "chunk " << index;
            EXPECT_EQ(command.keys.at("q"), "2") << "chunk " << index;
            EXPECT_LE(command.payload.size(), kittyChunkSize) << "chunk " << index;
            if (!last) {
                // Four base64 characters hold three bytes, so a chunk cut at a multiple of four
                // never splits a group.
                EXPECT_EQ(command.payload.size() % 4, 0U) << "chunk " << index;
            }
            if (index > 0) {
                // The action belongs to the first chunk alone; repeated, it would start a new
                // command.
                EXPECT_EQ(command.keys.count("a"), 0U) << "chunk " << index;
            }
            text += command.payload;
        }
        const testing::image::DecodedImage image =
            testing::image::decodePng(testing::image::base64Decode(text));
        // 80 columns of 10 pixels make 800, 25 rows of 20 make 500.
        ASSERT_EQ(image.width, 800);
        ASSERT_EQ(image.height, 500);
        testing::image::expectShowsScreen(image, screen, 500);
    }
}

TEST(KittyImage, TheDeleteSequenceNamesTheSameImage) {
    const std::vector<GraphicsCommand> commands = graphicsCommands(kittyHideBytes(77));
    ASSERT_EQ(commands.size(), 1U);
    const auto& keys = commands.front().keys;
    EXPECT_EQ(keys.at("a"), "d");
    EXPECT_EQ(keys.at("d"), "I");
    EXPECT_EQ(keys.at("i"), "77");
    EXPECT_EQ(keys.at("q"), "2");
    EXPECT_TRUE(commands.front().payload.empty());
}

}  // namespace
}  // namespace quentaro
