// The record follows the screen's own rules: a clear empties it, and a scroll of the text rows
// moves, drops or cuts the recorded shapes just as it moves the pixels of rows 1 to 24.
#include "plot/drawing_record.h"

#include <algorithm>
#include <type_traits>

namespace quentaro {
namespace {

constexpr int cellHeight = 8;
// Pixel row 192. Text row 24 covers rows 184 to 191 and text row 25 covers 192 to 199, so a text
// never straddles this boundary; only lines and ellipses can be cut at it.
constexpr int bottomRowTop = 24 * cellHeight;  // text row 25, which a scroll leaves in place

struct RowsOfShape {
    PixelRows operator()(const DrawnLine& line) const {
        // The ends may come in either order. The + 1 makes the bottom exclusive, so a horizontal
        // line at y = 10 covers {10, 11} rather than nothing.
        return {std::min(line.from.y, line.to.y), std::max(line.from.y, line.to.y) + 1};
    }
    PixelRows operator()(const DrawnEllipse& ellipse) const {
        return {ellipse.centre.y - ellipse.verticalRadius,
                ellipse.centre.y + ellipse.verticalRadius + 1};
    }
    PixelRows operator()(const DrawnText& text) const {
        return {cellHeight * (text.row - 1), cellHeight * text.row};
    }
};

// The shape's own rows narrowed to the part an earlier cut left in view. The result is empty, with
// top at or below bottom, when the two don't overlap.
PixelRows visibleRowsOf(const DrawnElement& element) {
    PixelRows rows = rowsOf(element);
    if (element.visibleRows) {
        rows.top = std::max(rows.top, element.visibleRows->top);
        rows.bottom = std::min(rows.bottom, element.visibleRows->bottom);
    }
    return rows;
}

void moveUpOneTextRow(DrawnElement& element) {
    std::visit(
        [](auto& shape) {
            using Shape = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<Shape, DrawnLine>) {
                shape.from.y -= cellHeight;
                shape.to.y -= cellHeight;
            } else if constexpr (std::is_same_v<Shape, DrawnEllipse>) {
                shape.centre.y -= cellHeight;
            } else {
                shape.row = static_cast<std::int16_t>(shape.row - 1);
            }
        },
        element.shape);
    // The cut is held in screen rows, so it has to move with the shape or a different part of it
    // would show.
    if (element.visibleRows) {
        element.visibleRows->top -= cellHeight;
        element.visibleRows->bottom -= cellHeight;
    }
}

}  // namespace

PixelRows rowsOf(const DrawnElement& element) {
    return std::visit(RowsOfShape{}, element.shape);
}

DrawingRecord::DrawingRecord(GraphicsScreen& screen) : screen_(screen) {
    screen_.setObserver(this);
}

DrawingRecord::~DrawingRecord() {
    // Another observer may have been set since construction; that one stays registered.
    if (screen_.observer() == this) screen_.setObserver(nullptr);
}

void DrawingRecord::screenCleared() {
    elements_.clear();
    textGoesOn_ = false;
}

void DrawingRecord::lineDrawn(PixelPoint from, PixelPoint to, std::uint8_t colour) {
    elements_.emplace_back().shape.emplace<DrawnLine>(DrawnLine{from, to, colour});
    textGoesOn_ = false;
}

void DrawingRecord::ellipseDrawn(PixelPoint centre, int horizontalRadius, int verticalRadius) {
    elements_.emplace_back().shape.emplace<DrawnEllipse>(
        DrawnEllipse{centre, horizontalRadius, verticalRadius});
    textGoesOn_ = false;
}

void DrawingRecord::characterDrawn(std::int16_t row, std::int16_t column, char character) {
    // While the flag is set, elements_ is not empty and ends in a DrawnText, which back() and
    // std::get rely on. A text "abc" from column 5 is continued only by a character at column 8 of
    // the same row.
    if (textGoesOn_) {
        auto& last = std::get<DrawnText>(elements_.back().shape);
        if (last.row == row && last.column + static_cast<int>(last.text.size()) == column) {
            last.text.push_back(character);
            return;
        }
    }
    elements_.emplace_back().shape.emplace<DrawnText>(
        DrawnText{row, column, std::string(1, character)});
    textGoesOn_ = true;
}

void DrawingRecord::textRowsScrolled() {
    std::vector<DrawnElement> after;
    after.reserve(elements_.size() + 1);
    for (DrawnElement& element : elements_) {
        const PixelRows seen = visibleRowsOf(element);
        // Whatever was seen only in pixel rows 0 to 7 is gone after the scroll. A bottom of 9
        // still keeps one pixel row, which moves from 8 to 0.
        if (seen.bottom <= cellHeight || seen.top >= seen.bottom) continue;
        if (seen.top >= bottomRowTop) {
            after.push_back(std::move(element));
            continue;
        }
        if (seen.bottom > bottomRowTop) {
            // Copied before the move, so the staying part keeps its old coordinates. A line from y
            // = 180 to 195 becomes one from 172 to 187 seen in rows {172, 184}, and the original
            // seen in {192, 196}.
            DrawnElement staying = element;
            staying.visibleRows = PixelRows{bottomRowTop, seen.bottom};
            element.visibleRows = PixelRows{seen.top, bottomRowTop};
            moveUpOneTextRow(element);
            after.push_back(std::move(element));
            after.push_back(std::move(staying));
            continue;
        }
        moveUpOneTextRow(element);
        after.push_back(std::move(element));
    }
    elements_ = std::move(after);
    // The list may now be empty or end in a different element, so the next character has to start
    // a new text.
    textGoesOn_ = false;
}

}  // namespace quentaro
