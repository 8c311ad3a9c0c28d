// The 640 x 200 two-colour bitmap screen as data, in pixel coordinates (x 0 to 639 from the
// left, y 0 to 199 from the top), with line and ellipse drawing and text drawn into 8 x 8 cells
// that share the text screen's 25 x 80 grid.
#pragma once

#include <array>
#include <cstdint>

#include "console/font8x8.h"

namespace quentaro {

constexpr int graphicsWidth = 640;
constexpr int graphicsHeight = 200;

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// The kinds of point a plot marks, as bits: a cell may hold points of both kinds.
enum class PointMark : std::uint8_t { none = 0, circle = 1, cross = 2, both = 3 };

constexpr PointMark operator|(PointMark left, PointMark right) {
    return static_cast<PointMark>(static_cast<std::uint8_t>(left) |
                                  static_cast<std::uint8_t>(right));
}

// Told of each drawing operation of a screen as it is made, so that the picture can also be
// kept as shapes (for vector copies of a plot); the bitmap stays what the screen shows.
class DrawingObserver {
  public:
    virtual ~DrawingObserver() = default;
    virtual void screenCleared() = 0;
    // The ends as drawn, moved onto the screen.
    virtual void lineDrawn(PixelPoint from, PixelPoint to, std::uint8_t colour) = 0;
    virtual void ellipseDrawn(PixelPoint centre, int horizontalRadius, int verticalRadius) = 0;
    virtual void characterDrawn(std::int16_t row, std::int16_t column, char character) = 0;
    virtual void textRowsScrolled() = 0;
};

class GraphicsScreen {
  public:
    GraphicsScreen() { clear(); }

    void clear();
    // 0 or 1: any other colour is stored as 1.
    std::uint8_t pixel(int x, int y) const { return pixels_[index(x, y)]; }
    // The 640 pixels of row y, left to right.
    const std::uint8_t* row(int y) const { return pixels_.data() + index(0, y); }
    bool samePixels(const GraphicsScreen& other) const { return pixels_ == other.pixels_; }
    // The same pixels, the same characters last written into the cells and the same marks.
    bool sameCells(const GraphicsScreen& other) const {
        return samePixels(other) && cellCharacters_ == other.cellCharacters_ &&
               cellMarks_ == other.cellMarks_;
    }
    // Pixels off the screen are ignored. The raw access under the drawing operations, so it is
    // not reported to the observer.
    void setPixel(int x, int y, std::uint8_t colour);

    // Both ends included; each end is first moved onto the screen coordinate by coordinate,
    // and the moved second end becomes the last point.
    void drawLine(PixelPoint from, PixelPoint to, std::uint8_t colour);
    void drawLineFromLastPoint(PixelPoint to, std::uint8_t colour) {
        drawLine(lastPoint_, to, colour);
    }
    PixelPoint lastPoint() const { return lastPoint_; }

    // The outline of an ellipse in colour 1 whose vertical radius is the horizontal radius
    // times 107/256, so that it looks round on the screen the plot was made for.
    void drawCircle(PixelPoint centre, int horizontalRadius);

    // Replaces the cell's pixels by the glyph, in colour 1 on colour 0.
    void drawCharacter(std::int16_t row, std::int16_t column, char character);
    // The character last drawn into a cell since it was cleared, '\0' if none.
    char cellCharacter(std::int16_t row, std::int16_t column) const {
        return cellCharacters_[cellIndex(row, column)];
    }
    // Notes that a point of this kind stands at `at`, in the cell that holds that pixel (off the
    // screen: in none), beside the kinds noted there before. No pixel changes: the note is for
    // pictures of the screen too coarse to show the point's own shape.
    void markPoint(PixelPoint at, PointMark mark);
    // The kinds of point noted in a cell since it was cleared or last written into.
    PointMark cellMark(std::int16_t row, std::int16_t column) const {
        return cellMarks_[cellIndex(row, column)];
    }
    // The 8 pixel rows of a cell, bit 7 the leftmost pixel.
    Glyph cellPixels(std::int16_t row, std::int16_t column) const;

    // Text rows 1 to 24 move up by one cell row; row 24 comes in blank; row 25 stays.
    void scrollTextRowsUp();

    // From now on every clear, line, ellipse, character and scroll is reported to `observer`
    // (nullptr: to none). A copy of the screen is a picture of it and is not observed.
    void setObserver(DrawingObserver* observer) { observer_.to = observer; }
    DrawingObserver* observer() const { return observer_.to; }

  private:
    struct ObserverLink {
        DrawingObserver* to = nullptr;
        ObserverLink() = default;
        ObserverLink(const ObserverLink&) {}
        ObserverLink& operator=(const ObserverLink&) { return *this; }
    };
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * graphicsWidth + static_cast<std::size_t>(x);
    }
    static std::size_t cellIndex(std::int16_t row, std::int16_t column) {
        return static_cast<std::size_t>((row - 1) * 80 + (column - 1));
    }
    void markInk(int top, int bottom) {
        if (top < inkTop_) inkTop_ = top;
        if (bottom > inkBottom_) inkBottom_ = bottom;
    }
    std::array<std::uint8_t, graphicsWidth * graphicsHeight> pixels_{};
    // Rows inkTop_ to inkBottom_ - 1 may hold lit pixels; all others are dark. Clearing and
    // scrolling leave the dark rows alone, which a screen mostly drawn as text makes most.
    int inkTop_ = 0;
    int inkBottom_ = graphicsHeight;
    std::array<char, 25 * 80> cellCharacters_{};
    std::array<PointMark, 25 * 80> cellMarks_{};
    PixelPoint lastPoint_;
    ObserverLink observer_;
};

}  // namespace quentaro
