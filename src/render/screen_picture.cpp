// Nearest-neighbour sampling of the 640 x 200 screen: each picture pixel takes the screen pixel
// its top left corner falls in, so the picture is the PNG rule at 640 x 480.
#include "render/screen_picture.h"

#include <algorithm>

namespace quentaro {

PictureSize pictureSizeForCells(int cellWidth, int cellHeight) {
    if (cellWidth <= 0 || cellHeight <= 0) return displayPictureSize;
    return {80 * cellWidth, 25 * cellHeight};
}

ScreenPicture scaleScreen(const GraphicsScreen& screen, PictureSize size) {
    if (size.width <= 0 || size.height <= 0) return {};
    const auto width = static_cast<std::size_t>(size.width);
    ScreenPicture picture{size.width, size.height, {}};
    picture.pixels.reserve(width * static_cast<std::size_t>(size.height));
    std::vector<int> screenColumns(width);
    for (int column = 0; column < size.width; ++column) {
        screenColumns[static_cast<std::size_t>(column)] = screenColumnOfPicture(column, size.width);
    }
    // Picture rows that sample the same screen row repeat the row made for the first of them.
    std::vector<std::uint8_t> sampled(width);
    int sampledRow = -1;
    for (int row = 0; row < size.height; ++row) {
        const int screenRow = screenRowOfPicture(row, size.height);
        if (screenRow != sampledRow) {
            sampledRow = screenRow;
            const std::uint8_t* pixels = screen.row(screenRow);
            if (size.width == graphicsWidth) {
                std::copy(pixels, pixels + graphicsWidth, sampled.begin());
            } else {
                for (std::size_t column = 0; column < width; ++column)
                    sampled[column] = pixels[screenColumns[column]];
            }
        }
        picture.pixels.insert(picture.pixels.end(), sampled.begin(), sampled.end());
    }
    return picture;
}

ScreenPicture topRows(const ScreenPicture& picture, int height) {
    const int kept = std::clamp(height, 0, picture.height);
    ScreenPicture top{picture.width, kept, {}};
    top.pixels.assign(picture.pixels.begin(),
                      picture.pixels.begin() + static_cast<std::ptrdiff_t>(kept) * picture.width);
    return top;
}

}  // namespace quentaro
