// A legend row under a figure's plot: each item a small symbol drawn by its own code and its
// words, laid out left to right and onto a further row when the page's width is used up, so
// that no label stands on the data.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace quentaro {

struct LegendItem {
    // Draws the symbol centred at (x, y), within about 16 x 8 points.
    std::function<void(cairo_t*, double x, double y)> symbol;
    std::string label;
};

// From `left` to `right` on the page, the first row at `y`, rows `rowHeight` apart.
void drawLegend(cairo_t* cr, double left, double right, double y,
                const std::vector<LegendItem>& items, double rowHeight = 12.0);

}  // namespace quentaro
