// Through libpng's low-level writing interface: the picture is two-coloured, so one bit a pixel
// with no row filter is both the smallest file and by far the cheapest to encode. The output
// buffer is reserved once for the largest file these rows can make, so it is written once.
#include "console/picture_png.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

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

void packRow(const std::uint8_t* pixels, std::size_t width, png_byte* out) {
    std::size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 8 <= width; x += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, pixels + x, sizeof eight);
            out[x / 8] = packEight(eight);
        }
    }
    for (; x < width; ++x)
        if (pixels[x] != 0) out[x / 8] = static_cast<png_byte>(out[x / 8] | (0x80u >> (x % 8)));
}

// Rows of the picture at one bit a pixel, the leftmost pixel in the high bit. A row that repeats
// the row above (the vertical stretch makes most of them) is copied instead of packed again.
std::vector<png_byte> packedRows(const ScreenPicture& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    const std::size_t rowBytes = packedRowBytes(picture.width);
    std::vector<png_byte> packed(rowBytes * static_cast<std::size_t>(picture.height));
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
        const std::uint8_t* pixels = picture.pixels.data() + row * width;
        png_byte* out = packed.data() + row * rowBytes;
        if (row > 0 && std::memcmp(pixels, pixels - width, width) == 0) {
            std::memcpy(out, out - rowBytes, rowBytes);
            continue;
        }
        packRow(pixels, width, out);
    }
    return packed;
}

// Deflate may store rows it cannot shrink, at 5 bytes a block; libpng adds its chunks around.
std::size_t largestFileSize(std::size_t rawBytes) {
    return rawBytes + rawBytes / 1024 * 8 + 1024;
}

void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// libpng reports its errors by longjmp to here; nothing with a destructor lives in this frame.
bool writeRows(png_structp png, png_infop info, const ScreenPicture& picture, const png_byte* rows,
               std::string* output) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, output, appendToString, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // The fastest deflate level costs a fifth of the default for a file a third larger.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    const std::size_t rowBytes = packedRowBytes(picture.width);
    for (int row = 0; row < picture.height; ++row)
        png_write_row(png, rows + static_cast<std::size_t>(row) * rowBytes);
    png_write_end(png, info);
    return true;
}

}  // namespace

std::string pngOfPicture(const ScreenPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const std::vector<png_byte> rows = packedRows(picture);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return {};
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    bytes.reserve(largestFileSize(rows.size() + static_cast<std::size_t>(picture.height)));
    const bool written = info != nullptr && writeRows(png, info, picture, rows.data(), &bytes);
    png_destroy_write_struct(&png, &info);
    if (!written) return {};
    return bytes;
}

}  // namespace quentaro
