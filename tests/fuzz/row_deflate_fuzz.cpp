// The program's own deflate against zlib's inflate: a random two-colour screen (lines, lit
// stretches and scattered pixels drawn by the input) at a random picture size, or a random
// picture of any size, is packed into PNG rows and deflated; zlib must inflate the stream
// without complaint (its check sum included) to exactly the rows packed here, pixel by pixel,
// from the documented sampling.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/graphics_screen.h"
#include "render/packed_rows.h"
#include "render/row_deflate.h"
#include "render/screen_picture.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int number(int below) { return (byte() | byte() << 8) % below; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The rows as a PNG holds them: filter byte 0, then the pixels eight to a byte, the first in
// the high bit.
template <typename Lit>
std::string pngRows(int width, int height, Lit lit) {
    const auto stride = static_cast<std::size_t>((width + 7) / 8) + 1;
    std::string rows(stride * static_cast<std::size_t>(height), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (lit(x, y))
                rows[static_cast<std::size_t>(y) * stride + 1 + static_cast<std::size_t>(x / 8)] |=
                    static_cast<char>(0x80 >> (x % 8));
    return rows;
}

std::string inflated(const std::string& stream, std::size_t expected) {
    std::string out(expected + 1, '\0');  // one byte more, so that a longer stream shows
    uLongf length = static_cast<uLongf>(out.size());
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                  reinterpret_cast<const Bytef*>(stream.data()),
                                  static_cast<uLong>(stream.size()));
    check(status == Z_OK);
    out.resize(length);
    return out;
}

void checkRuns(const quentaro::RowRuns& runs, const std::string& expected) {
    std::string stream;
    quentaro::appendRowDeflate(runs, stream);
    check(inflated(stream, expected.size()) == expected);
}

void drawScreen(Input& input, quentaro::GraphicsScreen& screen) {
    while (!input.empty()) {
        const std::uint8_t what = input.byte();
        const int x = input.number(quentaro::graphicsWidth);
        const int y = input.number(quentaro::graphicsHeight);
        switch (what % 4) {
            case 0:
                screen.setPixel(x, y, 1);
                break;
            case 1:
                screen.drawLine(
                    {x, y},
                    {input.number(quentaro::graphicsWidth), input.number(quentaro::graphicsHeight)},
                    1);
                break;
            case 2:  // a lit stretch of a row, as text and axes make them
                for (int end = std::min(quentaro::graphicsWidth, x + input.byte() * 3); x < end;)
                    screen.setPixel(--end, y, 1);
                break;
            default:
                screen.drawCharacter(static_cast<std::int16_t>(1 + y % 25),
                                     static_cast<std::int16_t>(1 + x % 80),
                                     static_cast<char>(input.byte()));
                break;
        }
    }
}

void checkScreen(Input& input) {
    const quentaro::PictureSize size{1 + input.number(1000), 1 + input.number(600)};
    quentaro::GraphicsScreen screen;
    drawScreen(input, screen);
    const std::string expected = pngRows(size.width, size.height, [&](int x, int y) {
        return screen.pixel(x * quentaro::graphicsWidth / size.width,
                            y * quentaro::graphicsHeight / size.height) != 0;
    });
    checkRuns(quentaro::packedScreenRows(screen, size), expected);
}

// Rows that repeat the row above, or change a stretch of it, or are new bytes of the input.
void checkPicture(Input& input) {
    quentaro::ScreenPicture picture;
    picture.width = 1 + input.number(300);
    picture.height = 1 + input.number(300);
    const auto width = static_cast<std::size_t>(picture.width);
    picture.pixels.resize(width * static_cast<std::size_t>(picture.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        std::uint8_t* row = picture.pixels.data() + y * width;
        if (y > 0) std::memcpy(row, row - width, width);
        const std::uint8_t how = input.byte();
        if (how % 3 == 1) {
            const std::size_t from = static_cast<std::size_t>(input.number(picture.width));
            const std::size_t count = std::min<std::size_t>(width - from, input.byte());
            std::memset(row + from, input.byte() & 1, count);
        } else if (how % 3 == 2) {
            for (std::size_t x = 0; x < width; ++x) row[x] = input.byte();
        }
    }
    const std::string expected =
        pngRows(picture.width, picture.height, [&](int x, int y) { return picture.at(x, y) != 0; });
    checkRuns(quentaro::packedPictureRows(picture), expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    if (input.byte() % 2 == 0)
        checkScreen(input);
    else
        checkPicture(input);
    return 0;
}
