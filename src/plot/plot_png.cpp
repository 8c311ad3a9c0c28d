// The plot file's picture is the screen picture at the display size, encoded once in memory and
// then written whole, so a failure anywhere leaves nothing half-done to report.
#include "plot/plot_png.h"

#include "plot/plot_files.h"
#include "render/picture_png.h"

namespace quentaro {

int screenRowOfImageRow(int imageRow) {
    return screenRowOfPicture(imageRow, displayPictureSize.height);
}

bool writePlotPng(const GraphicsScreen& screen, std::FILE* file) {
    const std::string png = pngOfScreen(screen, displayPictureSize);
    if (png.empty()) return false;
    return writeWholeFile(file, png);
}

}  // namespace quentaro
