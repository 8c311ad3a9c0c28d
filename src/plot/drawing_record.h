// What has been drawn on one graphics screen since it was last cleared, as shapes in the order
// they were drawn: the vector form of a display, kept beside the bitmap, which stays what the
// screen shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/graphics_screen.h"

namespace quentaro {

// A line with both end pixels, as drawLine drew it. Ends that are the same pixel are the one
// pixel that the pen's moveTo clears (colour 0) or that a segment entering the window lights.
struct DrawnLine {
    PixelPoint from;
    PixelPoint to;
    std::uint8_t colour = 1;
    bool operator==(const DrawnLine&) const = default;
};

// An ellipse outline in colour 1 with the radii drawCircle used.
struct DrawnEllipse {
    PixelPoint centre;
    int horizontalRadius = 0;
    int verticalRadius = 0;
    bool operator==(const DrawnEllipse&) const = default;
};

// Characters drawn into consecutive cells of one text row, one after the other with nothing
// else drawn between: one print, or two that meet exactly (which look the same).
struct DrawnText {
    std::int16_t row = 1;
    std::int16_t column = 1;
    std::string text;
    bool operator==(const DrawnText&) const = default;
};

// Pixel rows from `top` up to but not including `bottom`.
struct PixelRows {
    int top = 0;
    int bottom = 0;
    bool operator==(const PixelRows&) const = default;
};

struct DrawnElement {
    std::variant<DrawnLine, DrawnEllipse, DrawnText> shape;
    // Set only when a scroll of the text rows cut the shape in two: the rows in which this part
    // of it is still seen.
    std::optional<PixelRows> visibleRows;
    bool operator==(const DrawnElement&) const = default;
};

// The pixel rows a shape covers, before any cut.
PixelRows rowsOf(const DrawnElement& element);

// Records the drawing of one screen for as long as it lives; the screen must outlive it.
class DrawingRecord : public DrawingObserver {
  public:
    explicit DrawingRecord(GraphicsScreen& screen);
    ~DrawingRecord() override;
    DrawingRecord(const DrawingRecord&) = delete;
    DrawingRecord& operator=(const DrawingRecord&) = delete;

    // In the order drawn. A scroll moves what it moves on the screen up by one text row, drops
    // what leaves the screen at the top (shapes partly above the top keep their coordinates
    // above row 0) and cuts a shape that reaches from row 24 into row 25 in two.
    const std::vector<DrawnElement>& elements() const { return elements_; }

    void screenCleared() override;
    void lineDrawn(PixelPoint from, PixelPoint to, std::uint8_t colour) override;
    void ellipseDrawn(PixelPoint centre, int horizontalRadius, int verticalRadius) override;
    void characterDrawn(std::int16_t row, std::int16_t column, char character) override;
    void textRowsScrolled() override;

  private:
    GraphicsScreen& screen_;
    std::vector<DrawnElement> elements_;
    bool textGoesOn_ = false;  // the last element is a text the next character may continue
};

}  // namespace quentaro
