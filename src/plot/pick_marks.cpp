// Pick marks, placed where moveTo leaves the pick's screen position. All 24 rows are looked at
// whatever pickCount says: an empty entry holds a time of 0 and is skipped by that.
#include "plot/pick_marks.h"

#include "model/checked_arithmetic.h"
#include "plot/pen_moves.h"
#include "plot/plot_mapping.h"

namespace quentaro {
namespace {

constexpr int forwardMarkRadius = 5;

// The tests in the order they are made; a NaN fails the comparisons and is skipped too.
bool pickIsShown(const PlotWindow& window, float distance, float time) {
    if (time == 0.0f) return false;
    if (time < 0.0f) return false;
    if (distance < 0.0f) return false;
    if (!(distance <= window.worldXMax)) return false;
    return time <= window.worldYMax;
}

template <typename Mark>
void drawColumn(GraphicsScreen& screen, PlotWindow& window, const PickTable& picks,
                float PickRow::*time, Mark mark) {
    for (std::int16_t row = 1; row <= maxPickRows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        const float distance = picks.rows[at].distance;
        const float pickTime = picks.rows[at].*time;
        if (!pickIsShown(window, distance, pickTime)) continue;
        moveTo(window, screen, distance,
               checkedDivide(pickTime, window.verticalFactor, ErrorLocation::modelDisplay));
        mark(screen, window.screenX, window.screenY);
    }
}

}  // namespace

// screenX and screenY are clamped onto the screen by the mapping, so the offsets below stay far
// inside the float range.
// Each mark is also noted at its centre, for the pictures of the screen in character cells.
void drawForwardMark(GraphicsScreen& screen, float screenX, float screenY) {
    screen.drawCircle(pixelAt(screenX, screenY), forwardMarkRadius);
    screen.markPoint(pixelAt(screenX, screenY), PointMark::circle);
}

void drawReverseMark(GraphicsScreen& screen, float screenX, float screenY) {
    screen.drawLine(pixelAt(screenX - 3.0f, screenY), pixelAt(screenX + 3.0f, screenY), 1);
    screen.drawLine(pixelAt(screenX, screenY - 2.0f), pixelAt(screenX, screenY + 2.0f), 1);
    screen.markPoint(pixelAt(screenX, screenY), PointMark::cross);
}

void drawPicks(GraphicsScreen& screen, PlotWindow& window, const PickTable& picks) {
    drawColumn(screen, window, picks, &PickRow::forwardTime, drawForwardMark);
    drawColumn(screen, window, picks, &PickRow::reverseTime, drawReverseMark);
}

}  // namespace quentaro
