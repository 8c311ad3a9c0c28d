// The picture is two-coloured, so one bit a pixel with no row filter makes both the smallest
// file and by far the cheapest to encode; the rows are compressed by a deflate made for such
// rows, and the file is written once into a buffer reserved for the largest it can be.
#include "render/picture_png.h"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#include "render/row_deflate.h"

namespace quentaro {
namespace {

std::size_t packedRowBytes(int width) {
    return (static_cast<std::size_t>(width) + 7) / 8;
}

// Eight pixels of one byte each (nonzero lit), the first in the lowest byte, as one byte of
// bits with the first pixel in the high bit. Each byte's high bit first says whether it is lit;
// the multiplication then moves bit 8i to bit 63 - i without two bits ever meeting.
std::uint8_t packEight(std::uint64_t pixels) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    const std::uint64_t lit = ((((pixels & low7) + low7) | pixels) & high) >> 7;
    return static_cast<std::uint8_t>((lit * 0x8040201008040201ull) >> 56);
}

void packRow(const std::uint8_t* pixels, std::size_t width, std::uint8_t* out) {
    std::size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 8 <= width; x += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, pixels + x, sizeof eight);
            // The rows start dark, and most of a plot is.
            if (eight != 0) out[x / 8] = packEight(eight);
        }
    }
    for (; x < width; ++x)
        if (pixels[x] != 0) out[x / 8] = static_cast<std::uint8_t>(out[x / 8] | (0x80u >> (x % 8)));
}

// The rows as they go into the PNG stream: filter byte 0 (none), then the pixels at one bit
// each. A row that repeats the row above (the vertical stretch makes most of them) is copied.
std::vector<std::uint8_t> filteredRows(const ScreenPicture& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    const std::size_t stride = packedRowBytes(picture.width) + 1;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(picture.height));
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
        const std::uint8_t* pixels = picture.pixels.data() + row * width;
        std::uint8_t* out = rows.data() + row * stride;
        if (row > 0 && std::memcmp(pixels, pixels - width, width) == 0)
            std::memcpy(out, out - stride, stride);
        else
            packRow(pixels, width, out + 1);
    }
    return rows;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

// A chunk whose data is what stands in `out` from `dataAt` on, after its length and type were
// written there: the length is put in place and the CRC of type and data appended.
void endChunk(std::string& out, std::size_t lengthAt) {
    const std::size_t typeAt = lengthAt + 4;
    const auto length = static_cast<std::uint32_t>(out.size() - typeAt - 4);
    for (int byte = 0; byte < 4; ++byte)
        out[lengthAt + static_cast<std::size_t>(byte)] =
            static_cast<char>((length >> (24 - 8 * byte)) & 0xFFu);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    appendBigEndian(out, static_cast<std::uint32_t>(
                             crc32(crc32(0, nullptr, 0), typed, static_cast<uInt>(length + 4))));
}

std::size_t beginChunk(std::string& out, std::string_view type) {
    const std::size_t lengthAt = out.size();
    out.append(4, '\0');
    out += type;
    return lengthAt;
}

// Uncompressed rows, each chunk and the signature: more than any file these rows can make,
// as every byte of the deflate stream stands for at least one of theirs, at 9 bits at most.
std::size_t largestFileSize(std::size_t rowBytes) {
    return rowBytes + rowBytes / 8 + 128;
}

}  // namespace

std::string pngOfPicture(const ScreenPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const std::vector<std::uint8_t> rows = filteredRows(picture);
    std::string png;
    png.reserve(largestFileSize(rows.size()));
    png += "\x89PNG\r\n\x1a\n";
    const std::size_t header = beginChunk(png, "IHDR");
    appendBigEndian(png, static_cast<std::uint32_t>(picture.width));
    appendBigEndian(png, static_cast<std::uint32_t>(picture.height));
    // One bit of grey, deflate, the filters of method 0, no interlace.
    png += std::string_view("\x01\x00\x00\x00\x00", 5);
    endChunk(png, header);
    const std::size_t data = beginChunk(png, "IDAT");
    appendRowDeflate(rows, packedRowBytes(picture.width) + 1, png);
    endChunk(png, data);
    endChunk(png, beginChunk(png, "IEND"));
    return png;
}

}  // namespace quentaro
