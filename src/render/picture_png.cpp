// Through libpng's simplified writing interface, which keeps its error handling inside.
#include "render/picture_png.h"

#include <png.h>

#include <vector>

namespace quentaro {

std::string pngOfPicture(const ScreenPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    std::vector<std::uint8_t> grey(picture.pixels.size());
    for (std::size_t index = 0; index < grey.size(); ++index) {
        grey[index] = picture.pixels[index] != 0 ? 255 : 0;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, grey.data(), 0, nullptr) == 0) {
        return {};
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, grey.data(), 0, nullptr) == 0) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace quentaro
