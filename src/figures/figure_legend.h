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

using LegendSymbol = std::function<void(cairo_t*, double x, double y)>;

// A short line across the symbol's place: a line of the plot, dashed where `dashes` are given.
LegendSymbol lineSymbol(unsigned colour, double width, std::vector<double> dashes = {});

// The same line with a dot on it: points joined by a line.
LegendSymbol dottedLineSymbol(unsigned colour, double width, double radius);

// From `left` to `right` on the page, the first row at `y`, rows `rowHeight` apart.
void drawLegend(cairo_t* cr, double left, double right, double y,
                const std::vector<LegendItem>& items, double rowHeight = 12.0);

}  // namespace quentaro
