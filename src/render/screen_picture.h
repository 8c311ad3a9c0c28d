// The graphics screen as a picture of any pixel size that fills the 80 x 25 cells it stands
// in, sampled nearest-neighbour; picture coordinates are pixels from the top left.
#pragma once

#include <cstdint>
#include <vector>

#include "console/graphics_screen.h"

namespace quentaro {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size the plot files use: the 4:3 screen the plot was made for, 640 x 480.
constexpr PictureSize displayPictureSize = {640, 480};

// 80 x 25 cells of the given pixel size; the display size when the size is not known.
PictureSize pictureSizeForCells(int cellWidth, int cellHeight);

struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row after row, 0 black and 1 white

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Picture column c shows screen column floor(c * 640 / width), row r screen row
// floor(r * 200 / height).
inline int screenColumnOfPicture(int column, int width) {
    return static_cast<int>(static_cast<long long>(column) * graphicsWidth / width);
}
inline int screenRowOfPicture(int row, int height) {
    return static_cast<int>(static_cast<long long>(row) * graphicsHeight / height);
}

// The picture of that sampling; a size without pixels gives an empty picture.
ScreenPicture scaleScreen(const GraphicsScreen& screen, PictureSize size);

// The top `height` rows of the picture (all of it when it has no more).
ScreenPicture topRows(const ScreenPicture& picture, int height);

}  // namespace quentaro
