// Drawing on the bitmap: Bresenham lines between clamped ends, midpoint ellipses, glyph cells.
#include "console/graphics_screen.h"

#include <algorithm>
#include <cstdlib>

namespace quentaro {

// Row by row: a clear is mostly of few rows, and one row is a few wide stores.
void GraphicsScreen::clear() {
    for (int y = inkTop_; y < inkBottom_; ++y)
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(index(0, y)), graphicsWidth,
                    std::uint8_t{0});
    // An empty range, top below bottom, so that the next markInk takes over both of its ends.
    inkTop_ = graphicsHeight;
    inkBottom_ = 0;
    cellCharacters_.fill('\0');
    cellMarks_.fill(PointMark::none);
    if (observer_.to != nullptr) observer_.to->screenCleared();
}

void GraphicsScreen::setPixel(int x, int y, std::uint8_t colour) {
    if (x < 0 || x >= graphicsWidth || y < 0 || y >= graphicsHeight) return;
    // Darkening a pixel leaves the ink range as it is: the range may be too wide but must never
    // miss a lit row.
    if (colour == 0) {
        pixels_[index(x, y)] = 0;
        return;
    }
    pixels_[index(x, y)] = 1;
    markInk(y, y + 1);
}

namespace {
// Clamps x and y separately, so a line with an end off the screen changes its slope instead of
// being cut at the edge.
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
    // `dy` is held negative, so one error term serves both axes and all slopes. From (0,0) to
    // (4,2) it starts at 4 - 2 = 2, and the line runs through (1,1), (2,1) and (3,2).
    int error = dx + dy;
    // Both ends are on the screen, so every point between is too.
    const std::uint8_t stored = colour != 0 ? 1 : 0;
    if (stored != 0) markInk(std::min(from.y, to.y), std::max(from.y, to.y) + 1);
    for (PixelPoint at = from;;) {
        pixels_[index(at.x, at.y)] = stored;
        // Tested after the pixel is stored, so a line whose ends coincide still draws one point.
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
    // Four times the ellipse equation at the midpoint (x + 1, y - 1/2), which clears the
    // fractions. Negative means the midpoint lies inside, so y stays. For radii 10 and 4 it starts
    // at 64 - 1600 + 100 = -1436, and y remains 4 up to x = 4.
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
    // From here the outline is steep, so y steps each time and x only when needed. The decision is
    // set afresh for the midpoint (x + 1/2, y - 1), again times four; above 0 it lies outside and
    // x stays.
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
    // Adding 128 rounds to the nearest whole: radius 10 gives 1198 / 256 = 4.
    const long ry = (rx * 107 + 128) / 256;
    const auto plotFour = [&](long x, long y) {
        setPixel(centre.x + static_cast<int>(x), centre.y + static_cast<int>(y), 1);
        setPixel(centre.x - static_cast<int>(x), centre.y + static_cast<int>(y), 1);
        setPixel(centre.x + static_cast<int>(x), centre.y - static_cast<int>(y), 1);
        setPixel(centre.x - static_cast<int>(x), centre.y - static_cast<int>(y), 1);
    };
    // Reported once as a shape, since setPixel tells the observer nothing. The centre and radii
    // are passed unclipped, though pixels off the screen are dropped.
    if (observer_.to != nullptr)
        observer_.to->ellipseDrawn(centre, static_cast<int>(rx), static_cast<int>(ry));
    // Radii 0 and 1 round to no height, which ellipseQuadrant does not take; they become a flat
    // run of one or three pixels.
    if (ry == 0) {
        for (long x = 0; x <= rx; ++x) plotFour(x, 0);
    } else {
        ellipseQuadrant(rx, ry, plotFour);
    }
    lastPoint_ = centre;
}

namespace {

using PixelRow = std::array<std::uint8_t, 8>;

// The eight pixels of each glyph row value, so that a glyph row is drawn as one copy.
constexpr std::array<PixelRow, 256> pixelRows = [] {
    std::array<PixelRow, 256> rows{};
    // Bit 7 goes to x = 0, the order of a glyph row: the value 5 lights x = 5 and x = 7.
    for (std::size_t bits = 0; bits < rows.size(); ++bits)
        for (std::size_t x = 0; x < 8; ++x)
            rows[bits][x] = static_cast<std::uint8_t>((bits >> (7 - x)) & 1);
    return rows;
}();

}  // namespace

// The row must be 1 to 25 and the column 1 to 80, as neither is checked here; Console wraps column
// 81 before it calls.
void GraphicsScreen::drawCharacter(std::int16_t row, std::int16_t column, char character) {
    const Glyph& glyph = glyphFor(character);
    const int left = 8 * (column - 1), top = 8 * (row - 1);
    for (int y = 0; y < 8; ++y) {
        const PixelRow& pixels = pixelRows[glyph[static_cast<std::size_t>(y)]];
        std::copy(pixels.begin(), pixels.end(),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(index(left, top + y)));
    }
    markInk(top, top + 8);
    cellCharacters_[cellIndex(row, column)] = character;
    // The glyph has replaced all 64 pixels of the cell, so points noted there are no longer
    // visible.
    cellMarks_[cellIndex(row, column)] = PointMark::none;
    if (observer_.to != nullptr) observer_.to->characterDrawn(row, column, character);
}

void GraphicsScreen::markPoint(PixelPoint at, PointMark mark) {
    // Must come before the division, which rounds toward zero: y = -3 would otherwise give -3 / 8
    // + 1 = 1 and mark the top row.
    if (at.x < 0 || at.x >= graphicsWidth || at.y < 0 || at.y >= graphicsHeight) return;
    PointMark& cell = cellMarks_[cellIndex(static_cast<std::int16_t>(at.y / 8 + 1),
                                           static_cast<std::int16_t>(at.x / 8 + 1))];
    cell = cell | mark;
}

// Reads the bitmap, not the noted character, so lines drawn across the cell show up as well.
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
    // Rows above inkTop_ are dark already, and stay dark when dark rows move onto them.
    if (inkTop_ < 192) {
        // Rows 0 to 7 leave the screen, so copying starts at row 8 at the earliest. With ink from
        // row 50, rows 50 to 191 move to 42 to 183 and inkTop_ becomes 42. The target lies before
        // the source, so the overlapping forward copy is sound.
        const int from = std::max(8, inkTop_);
        std::copy(rowStart(from), rowStart(192), rowStart(from - 8));
        std::fill(rowStart(184), rowStart(192), std::uint8_t{0});
        inkTop_ = std::max(0, inkTop_ - 8);
    }
    // Cell notes move with their pixels, 80 to a row: rows 2 to 24 go to 1 to 23, row 24 is
    // emptied and row 25 stays untouched.
    std::copy(cellCharacters_.begin() + 80, cellCharacters_.begin() + 24 * 80,
              cellCharacters_.begin());
    std::fill(cellCharacters_.begin() + 23 * 80, cellCharacters_.begin() + 24 * 80, '\0');
    std::copy(cellMarks_.begin() + 80, cellMarks_.begin() + 24 * 80, cellMarks_.begin());
    std::fill(cellMarks_.begin() + 23 * 80, cellMarks_.begin() + 24 * 80, PointMark::none);
    if (observer_.to != nullptr) observer_.to->textRowsScrolled();
}

}  // namespace quentaro
