// One operating system command with the whole PNG in base64. The cell counts and no kept
// aspect make the image cover exactly the cells; doNotMoveCursor keeps an image that reaches
// the bottom row from scrolling the screen (terminals that do not know the key ignore it).
#include "term/image/iterm_image.h"

#include "render/picture_png.h"
#include "term/image/base64.h"

namespace quentaro {

std::string itermShowBytes(const ScreenPicture& picture) {
    const std::string png = pngOfPicture(picture);
    if (png.empty()) return {};
    return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
           ";width=80;height=25;preserveAspectRatio=0;doNotMoveCursor=1:" + base64Encode(png) +
           "\a";
}

}  // namespace quentaro
