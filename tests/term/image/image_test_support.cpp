// Test-side decoders, written apart from the encoders so that a fault in one is not mirrored
// in the other.
#include "image_test_support.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <string>

namespace quentaro::testing::image {

// Draws the screen that the image tests encode, then takes encoded output apart again to compare
// it with that screen. The command readers split kitty output into keys and payload, base64Decode
// and decodePng turn payload text into grey pixels, and expectShowsScreen checks those against the
// screen. Stray bytes and bad base64 fail the test where they are found, whereas decodePng only
// returns an empty image, which expectShowsScreen then reports.
GraphicsScreen sampleScreen(bool noisy) {
    GraphicsScreen screen;
    screen.drawLine({0, 0}, {639, 0}, 1);
    screen.drawLine({639, 0}, {639, 199}, 1);
    screen.drawLine({0, 199}, {0, 0}, 1);
    screen.drawLine({74, 150}, {588, 21}, 1);
    screen.drawLine({100, 190}, {600, 180}, 1);
    screen.drawCircle({320, 100}, 40);
    const std::string label = "SP 72.3";
    for (std::size_t index = 0; index < label.size(); ++index) {
        screen.drawCharacter(3, static_cast<std::int16_t>(70 + index), label[index]);
    }
    if (noisy) {
        // The fixed seed scatters the same pixels on every run, and the unsigned arithmetic wraps
        // by definition. The shifts leave values that fit a positive int, so the remainders stay
        // on the screen: at 640 x 200 the first pixel is (278, 189).
        std::uint32_t state = 12345;
        for (int count = 0; count < 6000; ++count) {
            state = state * 1103515245U + 12345U;
            screen.setPixel(static_cast<int>(state >> 8) % graphicsWidth,
                            static_cast<int>(state >> 20) % graphicsHeight, 1);
        }
    }
    return screen;
}

namespace {

// The first semicolon parts keys from payload: "a=T,f=100;QUJD" gives a = T, f = 100 and payload
// QUJD. Without a semicolon the whole body is keys, and a key without "=" gets an empty value.
GraphicsCommand commandOf(std::string_view body, std::size_t at) {
    GraphicsCommand command;
    command.at = at;
    const std::size_t payloadAt = body.find(';');
    std::string_view control = body.substr(0, payloadAt);
    if (payloadAt != std::string_view::npos) command.payload = body.substr(payloadAt + 1);
    while (!control.empty()) {
        const std::string_view key = control.substr(0, control.find(','));
        const std::size_t equals = key.find('=');
        command.keys[std::string(key.substr(0, equals))] =
            equals == std::string_view::npos ? "" : std::string(key.substr(equals + 1));
        // The last key has no comma after it, so its size plus one would run past the end without
        // the min.
        control.remove_prefix(std::min(control.size(), key.size() + 1));
    }
    return command;
}

constexpr std::string_view commandStart = "\x1b_G";
constexpr std::string_view commandEnd = "\x1b\\";

}  // namespace

// Each command must begin exactly where the one before ended. On a fault the commands read so far
// are still returned, with the failure already recorded.
std::vector<GraphicsCommand> graphicsCommands(std::string_view bytes) {
    std::vector<GraphicsCommand> commands;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.substr(at, commandStart.size()) != commandStart) {
            ADD_FAILURE() << "stray bytes before a graphics command at " << bytes.substr(at, 20);
            return commands;
        }
        const std::size_t end = bytes.find(commandEnd, at);
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "a graphics command without its end";
            return commands;
        }
        commands.push_back(commandOf(bytes.substr(at + 3, end - at - 3), at));
        at = end + commandEnd.size();
    }
    return commands;
}

// Skips whatever stands between commands, and drops a last command that has no end without failing
// the test.
std::vector<GraphicsCommand> graphicsCommandsAmong(std::string_view bytes) {
    std::vector<GraphicsCommand> commands;
    for (std::size_t at = bytes.find(commandStart); at != std::string_view::npos;
         at = bytes.find(commandStart, at + 1)) {
        const std::size_t end = bytes.find(commandEnd, at);
        if (end == std::string_view::npos) break;
        commands.push_back(commandOf(bytes.substr(at + 3, end - at - 3), at));
    }
    return commands;
}

DecodedImage decodePng(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return {};
    // The format has to be set between the two read calls: it makes libpng convert to one grey
    // byte per pixel, and PNG_IMAGE_SIZE below is computed from it.
    image.format = PNG_FORMAT_GRAY;
    DecodedImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    decoded.grey.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, decoded.grey.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    return decoded;
}

namespace {
int sextetOf(char character) {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t at = alphabet.find(character);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
}  // namespace

std::string base64Decode(std::string_view text) {
    std::string bytes;
    EXPECT_EQ(text.size() % 4, 0U) << "base64 length " << text.size();
    while (text.ends_with('=')) text.remove_suffix(1);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char character : text) {
        const int sextet = sextetOf(character);
        if (sextet < 0) {
            ADD_FAILURE() << "not base64: character " << static_cast<int>(character);
            return {};
        }
        // Only the low bitCount bits are still waiting, and older ones shift out of the top.
        // "Zg==" loses its padding, then 25 and 32 make 1632 in 12 bits; shifted right by 4 that
        // is 102, the letter f, and the 4 bits left over are dropped.
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>((bits >> bitCount) & 0xFFU);
        }
    }
    return bytes;
}

void expectShowsScreen(const DecodedImage& image, const GraphicsScreen& screen, int fullHeight) {
    ASSERT_GT(image.width, 0) << "no picture decoded";
    int mismatches = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int screenX = x * graphicsWidth / image.width;
            // Divides by the full scaled height and not the picture's own, so a picture cut short
            // is compared with the top of the screen instead of a squeezed whole. With 200 screen
            // rows scaled to 480, row 3 shows screen row 1 and row 479 shows 199.
            const int screenY = y * graphicsHeight / fullHeight;
            const bool expected = screen.pixel(screenX, screenY) != 0;
            if (image.lit(x, y) == expected) continue;
            // Five pixels are named at most; the total is reported after the loops.
            if (++mismatches <= 5) {
                ADD_FAILURE() << "picture pixel (" << x << ", " << y << ") of " << image.width
                              << " x " << image.height << " should show screen pixel (" << screenX
                              << ", " << screenY << ") = " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

const char* wayName(GraphicsWay way) {
    switch (way) {
        case GraphicsWay::cells:
            return "cells";
        case GraphicsWay::kitty:
            return "kitty";
        case GraphicsWay::iterm:
            return "iterm";
        case GraphicsWay::sixel:
            return "sixel";
    }
    return "?";
}

}  // namespace quentaro::testing::image
