// The rows are packed eight pixels at a time and skip the dark eights, which most of a plot
// is; a new row is compared with the one before only once packed, at an eighth of its pixels.
#include "render/packed_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace quentaro {
namespace {

// Eight pixels of one byte each (nonzero lit), the first in the lowest byte, as one byte of
// bits with the first pixel in the high bit. Each byte's high bit first says whether it is lit;
// the multiplication then moves bit 8i to bit 63 - i without two bits ever meeting.
std::uint8_t packEight(std::uint64_t pixels) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    const std::uint64_t lit = ((((pixels & low7) + low7) | pixels) & high) >> 7;
    return static_cast<std::uint8_t>((lit * 0x8040201008040201ull) >> 56);
}

std::uint64_t eightAt(const std::uint8_t* pixels) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, pixels, sizeof eight);
    return eight;
}

// Into `out`, whose bytes are zero. Thirty-two dark pixels are passed over in one test.
void packRow(const std::uint8_t* pixels, std::size_t width, std::uint8_t* out) {
    std::size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 32 <= width; x += 32) {
            const std::uint64_t first = eightAt(pixels + x);
            const std::uint64_t second = eightAt(pixels + x + 8);
            const std::uint64_t third = eightAt(pixels + x + 16);
            const std::uint64_t fourth = eightAt(pixels + x + 24);
            if ((first | second | third | fourth) == 0) continue;
            std::uint8_t* bits = out + x / 8;
            if (first != 0) bits[0] = packEight(first);
            if (second != 0) bits[1] = packEight(second);
            if (third != 0) bits[2] = packEight(third);
            if (fourth != 0) bits[3] = packEight(fourth);
        }
        for (; x + 8 <= width; x += 8) {
            const std::uint64_t eight = eightAt(pixels + x);
            if (eight != 0) out[x / 8] = packEight(eight);
        }
    }
    for (; x < width; ++x)
        if (pixels[x] != 0) out[x / 8] = static_cast<std::uint8_t>(out[x / 8] | (0x80u >> (x % 8)));
}

// Picture column x showing screen pixel `columns[x]` of the row.
void packSampledRow(const std::uint8_t* pixels, const std::vector<int>& columns,
                    std::uint8_t* out) {
    for (std::size_t x = 0; x < columns.size(); ++x)
        if (pixels[columns[x]] != 0)
            out[x / 8] = static_cast<std::uint8_t>(out[x / 8] | (0x80u >> (x % 8)));
}

class RunsBuilder {
  public:
    RunsBuilder(int width, int rowsExpected) {
        runs_.stride = packedRowBytes(width) + 1;
        runs_.rows.reserve(runs_.stride * static_cast<std::size_t>(rowsExpected));
        runs_.lengths.reserve(static_cast<std::size_t>(rowsExpected));
    }
    // The pixel bytes of a new row, all zero, for the pixels to be packed into.
    std::uint8_t* startRow() {
        const std::size_t at = runs_.rows.size();
        runs_.rows.resize(at + runs_.stride);
        return runs_.rows.data() + at + 1;
    }
    // The new row joins the run before when it is the same as that run's row.
    void endRow() {
        const std::size_t stride = runs_.stride;
        const std::uint8_t* row = runs_.rows.data() + runs_.rows.size() - stride;
        if (!runs_.lengths.empty() && std::memcmp(row, row - stride, stride) == 0) {
            runs_.rows.resize(runs_.rows.size() - stride);
            repeatRow();
        } else {
            runs_.lengths.push_back(1);
        }
    }
    // The row once more, after at least one row was ended.
    void repeatRow() { ++runs_.lengths.back(); }
    RowRuns take() { return std::move(runs_); }

  private:
    RowRuns runs_;
};

}  // namespace

std::size_t packedRowBytes(int width) {
    return (static_cast<std::size_t>(width) + 7) / 8;
}

RowRuns packedScreenRows(const GraphicsScreen& screen, PictureSize size) {
    if (size.width <= 0 || size.height <= 0) return {};
    std::vector<int> columns;
    if (size.width != graphicsWidth) {
        columns.resize(static_cast<std::size_t>(size.width));
        for (int x = 0; x < size.width; ++x)
            columns[static_cast<std::size_t>(x)] = screenColumnOfPicture(x, size.width);
    }
    RunsBuilder builder(size.width, std::min(size.height, graphicsHeight));
    int packed = -1;
    for (int row = 0; row < size.height; ++row) {
        const int screenRow = screenRowOfPicture(row, size.height);
        if (screenRow == packed) {
            builder.repeatRow();
            continue;
        }
        packed = screenRow;
        std::uint8_t* out = builder.startRow();
        if (columns.empty())
            packRow(screen.row(screenRow), graphicsWidth, out);
        else
            packSampledRow(screen.row(screenRow), columns, out);
        builder.endRow();
    }
    return builder.take();
}

RowRuns packedPictureRows(const ScreenPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const auto width = static_cast<std::size_t>(picture.width);
    RunsBuilder builder(picture.width, picture.height);
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
        packRow(picture.pixels.data() + row * width, width, builder.startRow());
        builder.endRow();
    }
    return builder.take();
}

}  // namespace quentaro
