// Chooses the encoder and the picture size for the way: the terminal's own cell size where it
// is known, so that no scaling of the terminal blurs a pixel, else the 640 x 480 display size.
#include "term/image/picture_output.h"

#include "term/image/iterm_image.h"
#include "term/image/kitty_image.h"
#include "term/image/sixel_image.h"

namespace quentaro {

namespace {

constexpr std::string_view saveCursorAndGoHome =
    "\x1b"
    "7\x1b[1;1H";
constexpr std::string_view restoreCursor =
    "\x1b"
    "8";

std::string pictureBytes(const GraphicsScreen& screen, const ProbeResult& graphics,
                         int terminalRows) {
    const PictureSize size = pictureSizeForCells(graphics.cellWidth, graphics.cellHeight);
    const ScreenPicture picture = scaleScreen(screen, size);
    switch (graphics.way) {
        case GraphicsWay::cells:
            return {};
        case GraphicsWay::kitty:
            return kittyShowBytes(picture, kittyPictureId);
        case GraphicsWay::iterm:
            return itermShowBytes(picture);
        case GraphicsWay::sixel: {
            const int rows = sixelTextRows(terminalRows);
            return sixelShowBytes(topRows(picture, size.height / 25 * rows));
        }
    }
    return {};
}

}  // namespace

std::string showPictureBytes(const GraphicsScreen& screen, const ProbeResult& graphics,
                             int terminalRows) {
    const std::string bytes = pictureBytes(screen, graphics, terminalRows);
    if (bytes.empty()) return {};
    std::string framed(saveCursorAndGoHome);
    framed += bytes;
    framed += restoreCursor;
    return framed;
}

std::string hidePictureBytes(GraphicsWay way) {
    return way == GraphicsWay::kitty ? kittyHideBytes(kittyPictureId) : std::string{};
}

bool hideNeedsRepaint(GraphicsWay way) {
    return way == GraphicsWay::iterm || way == GraphicsWay::sixel;
}

}  // namespace quentaro
