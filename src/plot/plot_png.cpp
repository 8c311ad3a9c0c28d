// PNG writing through libpng's simplified interface, which reports every failure as a result
// instead of a long jump.
#include "plot/plot_png.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace quentaro {

int screenRowOfImageRow(int imageRow) {
    return imageRow * graphicsHeight / plotImageHeight;
}

bool writePlotPng(const GraphicsScreen& screen, std::FILE* file) {
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(plotImageWidth) * plotImageHeight);
    for (int row = 0; row < plotImageHeight; ++row) {
        const int screenRow = screenRowOfImageRow(row);
        for (int column = 0; column < plotImageWidth; ++column)
            grey[static_cast<std::size_t>(row) * plotImageWidth +
                 static_cast<std::size_t>(column)] = screen.pixel(column, screenRow) != 0 ? 255 : 0;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = plotImageWidth;
    image.height = plotImageHeight;
    image.format = PNG_FORMAT_GRAY;
    const int written = png_image_write_to_stdio(&image, file, 0, grey.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0 && std::fflush(file) == 0 && std::ferror(file) == 0;
}

}  // namespace quentaro
