// Helpers for the image tests: a graphics screen with a little of everything drawn, the
// decoding of what the encoders send (kitty's commands, base64, PNG), and the comparison of a
// decoded picture with the screen it should show.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/graphics_screen.h"
#include "render/graphics_way.h"

namespace quentaro::testing::image {

// Lines at the edges and across, a circle, text, and (when `noisy`) a field of scattered
// pixels that compresses badly, so that a PNG of it needs several kitty chunks.
GraphicsScreen sampleScreen(bool noisy);

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;  // row after row
    bool lit(int x, int y) const {
        return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] > 127;
    }
};

// One ESC _ G keys ; payload ESC \\ command of kitty's graphics protocol.
struct GraphicsCommand {
    std::map<std::string, std::string> keys;
    std::string payload;
    std::size_t at = 0;  // where its ESC stands in the bytes read
};

// Bytes that must hold nothing but graphics commands; stray bytes fail the current test.
std::vector<GraphicsCommand> graphicsCommands(std::string_view bytes);

// Every graphics command among other output, such as all a terminal was sent.
std::vector<GraphicsCommand> graphicsCommandsAmong(std::string_view bytes);

// Empty (width 0) when the bytes are no PNG.
DecodedImage decodePng(std::string_view bytes);

// Fails the current test on a character outside the alphabet or a wrong length.
std::string base64Decode(std::string_view text);

// Every pixel of `image` against the screen pixel the scaling rule says it shows, where the
// picture was scaled to `fullHeight` rows (and maybe cut shorter). Failures name the first few
// pixels that differ.
void expectShowsScreen(const DecodedImage& image, const GraphicsScreen& screen, int fullHeight);

// The way's name, for failure messages.
const char* wayName(GraphicsWay way);

}  // namespace quentaro::testing::image
