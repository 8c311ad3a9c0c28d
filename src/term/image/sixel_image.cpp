// libsixel is handed the picture as palette indices (0 black, 1 white) with a palette of those
// two colours and no diffusion, so it quantizes nothing and every pixel keeps its colour.
#include "term/image/sixel_image.h"

#include <sixel.h>

#include <memory>
#include <vector>

namespace quentaro {

namespace {

// Turns a black-and-white picture into sixel text. sixelShowBytes() ties a libsixel output object
// to a local string, and the encoder hands its text to appendSixelBytes() piece by piece, which
// gathers it there. The output and dither objects are held by unique_ptrs with these deleters, so
// every early return releases them.
struct OutputRelease {
    void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};
struct DitherRelease {
    void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
};

extern "C" int appendSixelBytes(char* data, int size, void* bytes) {
    static_cast<std::string*>(bytes)->append(data, static_cast<std::size_t>(size));
    return size;
}

std::unique_ptr<sixel_dither_t, DitherRelease> blackAndWhiteDither() {
    sixel_dither_t* made = nullptr;
    if (SIXEL_FAILED(sixel_dither_new(&made, 2, nullptr))) return nullptr;
    std::unique_ptr<sixel_dither_t, DitherRelease> dither(made);
    unsigned char palette[] = {0, 0, 0, 255, 255, 255};
    sixel_dither_set_palette(dither.get(), palette);
    sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
    sixel_dither_set_diffusion_type(dither.get(), SIXEL_DIFFUSE_NONE);
    return dither;
}

}  // namespace

std::string sixelShowBytes(const ScreenPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    std::string bytes;
    sixel_output_t* made = nullptr;
    if (SIXEL_FAILED(sixel_output_new(&made, appendSixelBytes, &bytes, nullptr))) return {};
    const std::unique_ptr<sixel_output_t, OutputRelease> output(made);
    const auto dither = blackAndWhiteDither();
    if (!dither) return {};
    std::vector<unsigned char> indices(picture.pixels.begin(), picture.pixels.end());
    // On failure the text gathered so far is dropped, so the caller gets a whole picture or an
    // empty string.
    if (SIXEL_FAILED(sixel_encode(indices.data(), picture.width, picture.height, 1, dither.get(),
                                  output.get()))) {
        return {};
    }
    return bytes;
}

// 25 rows give 24 and 26 give 25. With cells 17 pixels high, 24 rows are 408 pixels, or 68 bands
// of 6.
int sixelTextRows(int terminalRows) {
    return terminalRows > 25 ? 25 : 24;
}

}  // namespace quentaro
