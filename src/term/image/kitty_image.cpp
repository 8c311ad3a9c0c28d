// The first escape sequence carries every key of the image, the following ones only whether
// more follow. Replies are turned off (q=2) so none arrives as keys, and the cursor stays where
// it was (C=1) so an image on the bottom row does not scroll the screen.
#include "term/image/kitty_image.h"

#include <algorithm>
#include <string_view>

#include "render/picture_png.h"
#include "term/image/base64.h"

namespace quentaro {

std::string kittyShowBytes(const ScreenPicture& picture, std::uint32_t id) {
    const std::string png = pngOfPicture(picture);
    if (png.empty()) return {};
    const std::string text = base64Encode(png);
    const std::string_view all = text;
    std::string bytes;
    for (std::size_t start = 0; start < all.size(); start += kittyChunkSize) {
        const std::string_view chunk = all.substr(start, kittyChunkSize);
        const bool last = start + chunk.size() == all.size();
        bytes += "\x1b_G";
        if (start == 0) {
            bytes += "a=T,f=100,i=" + std::to_string(id) + ",c=80,r=25,C=1,";
        }
        bytes += last ? "q=2,m=0;" : "q=2,m=1;";
        bytes += chunk;
        bytes += "\x1b\\";
    }
    return bytes;
}

std::string kittyHideBytes(std::uint32_t id) {
    return "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\";
}

}  // namespace quentaro
