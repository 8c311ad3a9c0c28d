// Drawing on the bitmap: Bresenham lines between clamped ends, midpoint ellipses, glyph cells.
#include "console/graphics_screen.h"

#include <algorithm>
#include <cstdlib>

namespace quentaro {

void GraphicsScreen::clear() {
    pixels_.fill(0);
    cellCharacters_.fill('\0');
    if (observer_.to != nullptr) observer_.to->screenCleared();
}

void GraphicsScreen::setPixel(int x, int y, std::uint8_t colour) {
    if (x < 0 || x >= graphicsWidth || y < 0 || y >= graphicsHeight) return;
    pixels_[index(x, y)] = colour != 0 ? 1 : 0;
}

namespace {
PixelPoint ontoScreen(PixelPoint point) {
    return {std::clamp(point.x, 0, graphicsWidth - 1), std::clamp(point.y, 0, graphicsHeight - 1)};
}
}  // namespace

void GraphicsScreen::drawLine(PixelPoint from, PixelPoint to, std::uint8_t colour) {
    from = ontoScreen(from);
    to = ontoScreen(to);
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (PixelPoint at = from;;) {
        setPixel(at.x, at.y, colour);
        if (at == to) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
    lastPoint_ = to;
    if (observer_.to != nullptr) observer_.to->lineDrawn(from, to, colour);
}

namespace {

// The outline of the quadrant x >= 0, y >= 0 of a midpoint ellipse with radii rx and ry > 0,
// in doubled integer terms so that no rounding enters; the caller mirrors each point.
template <typename Plot>
void ellipseQuadrant(long rx, long ry, Plot plot) {
    const long rx2 = rx * rx, ry2 = ry * ry;
    long x = 0, y = ry;
    long decision = 4 * ry2 - 4 * rx2 * ry + rx2;
    while (ry2 * x <= rx2 * y) {
        plot(x, y);
        if (decision < 0) {
            decision += 4 * ry2 * (2 * x + 3);
        } else {
            decision += 4 * ry2 * (2 * x + 3) - 8 * rx2 * (y - 1);
            --y;
        }
        ++x;
    }
    decision = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
    while (y >= 0) {
        plot(x, y);
        if (decision > 0) {
            decision += 4 * rx2 * (3 - 2 * y);
        } else {
            decision += 8 * ry2 * (x + 1) + 4 * rx2 * (3 - 2 * y);
            ++x;
        }
        --y;
    }
}

}  // namespace

void GraphicsScreen::drawCircle(PixelPoint centre, int horizontalRadius) {
    const long rx = std::abs(horizontalRadius);
    const long ry = (rx * 107 + 128) / 256;
    const auto plotFour = [&](long x, long y) {
        setPixel(centre.x + static_cast<int>(x), centre.y + static_cast<int>(y), 1);
        setPixel(centre.x - static_cast<int>(x), centre.y + static_cast<int>(y), 1);
        setPixel(centre.x + static_cast<int>(x), centre.y - static_cast<int>(y), 1);
        setPixel(centre.x - static_cast<int>(x), centre.y - static_cast<int>(y), 1);
    };
    if (observer_.to != nullptr)
        observer_.to->ellipseDrawn(centre, static_cast<int>(rx), static_cast<int>(ry));
    if (ry == 0) {
        for (long x = 0; x <= rx; ++x) plotFour(x, 0);
    } else {
        ellipseQuadrant(rx, ry, plotFour);
    }
    lastPoint_ = centre;
}

void GraphicsScreen::drawCharacter(std::int16_t row, std::int16_t column, char character) {
    const Glyph& glyph = glyphFor(character);
    const int left = 8 * (column - 1), top = 8 * (row - 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels_[index(left + x, top + y)] = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
    cellCharacters_[cellIndex(row, column)] = character;
    if (observer_.to != nullptr) observer_.to->characterDrawn(row, column, character);
}

Glyph GraphicsScreen::cellPixels(std::int16_t row, std::int16_t column) const {
    Glyph rows{};
    const int left = 8 * (column - 1), top = 8 * (row - 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (pixels_[index(left + x, top + y)] != 0)
                rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    return rows;
}

void GraphicsScreen::scrollTextRowsUp() {
    const auto rowStart = [this](int y) {
        return pixels_.begin() + static_cast<long>(index(0, y));
    };
    std::copy(rowStart(8), rowStart(192), rowStart(0));
    std::fill(rowStart(184), rowStart(192), std::uint8_t{0});
    std::copy(cellCharacters_.begin() + 80, cellCharacters_.begin() + 24 * 80,
              cellCharacters_.begin());
    std::fill(cellCharacters_.begin() + 23 * 80, cellCharacters_.begin() + 24 * 80, '\0');
    if (observer_.to != nullptr) observer_.to->textRowsScrolled();
}

}  // namespace quentaro
