// The picture is two-coloured, so one bit a pixel with no row filter makes both the smallest
// file and by far the cheapest to encode; the rows are compressed by a deflate made for such
// rows, and the file is written once into a buffer reserved for the largest it can be.
#include "render/picture_png.h"

#include <zlib.h>

#include <string_view>

#include "render/packed_rows.h"

namespace quentaro {
namespace {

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

std::string pngOfRows(const RowRuns& runs, PictureSize size) {
    std::string png;
    png.reserve(largestFileSize(runs.stride * static_cast<std::size_t>(size.height)));
    png += "\x89PNG\r\n\x1a\n";
    const std::size_t header = beginChunk(png, "IHDR");
    appendBigEndian(png, static_cast<std::uint32_t>(size.width));
    appendBigEndian(png, static_cast<std::uint32_t>(size.height));
    // One bit of grey, deflate, the filters of method 0, no interlace.
    png += std::string_view("\x01\x00\x00\x00\x00", 5);
    endChunk(png, header);
    const std::size_t data = beginChunk(png, "IDAT");
    appendRowDeflate(runs, png);
    endChunk(png, data);
    endChunk(png, beginChunk(png, "IEND"));
    return png;
}

}  // namespace

std::string pngOfPicture(const ScreenPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    return pngOfRows(packedPictureRows(picture), {picture.width, picture.height});
}

std::string pngOfScreen(const GraphicsScreen& screen, PictureSize size) {
    if (size.width <= 0 || size.height <= 0) return {};
    return pngOfRows(packedScreenRows(screen, size), size);
}

}  // namespace quentaro
