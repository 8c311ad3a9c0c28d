// The plot file's picture is the screen picture at the display size, encoded once in memory and
// then written whole, so a failure anywhere leaves nothing half-done to report.
#include "plot/plot_png.h"

#include "render/picture_png.h"
#include "render/screen_picture.h"

namespace quentaro {

static_assert(displayPictureSize == PictureSize{plotImageWidth, plotImageHeight});

int screenRowOfImageRow(int imageRow) {
    return imageRow * graphicsHeight / plotImageHeight;
}

bool writePlotPng(const GraphicsScreen& screen, std::FILE* file) {
    const std::string png = pngOfPicture(scaleScreen(screen, displayPictureSize));
    if (png.empty()) return false;
    return std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0 &&
           std::ferror(file) == 0;
}

}  // namespace quentaro
