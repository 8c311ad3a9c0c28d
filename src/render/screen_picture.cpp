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
    ScreenPicture picture{size.width, size.height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(size.width) *
                           static_cast<std::size_t>(size.height));
    std::vector<int> screenColumns(static_cast<std::size_t>(size.width));
    for (int column = 0; column < size.width; ++column) {
        screenColumns[static_cast<std::size_t>(column)] =
            static_cast<int>(static_cast<long long>(column) * graphicsWidth / size.width);
    }
    for (int row = 0; row < size.height; ++row) {
        const int screenRow =
            static_cast<int>(static_cast<long long>(row) * graphicsHeight / size.height);
        for (const int screenColumn : screenColumns) {
            picture.pixels.push_back(screen.pixel(screenColumn, screenRow) != 0 ? 1 : 0);
        }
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
