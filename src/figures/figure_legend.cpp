// Item widths come from cairo's own text extents of the font in use, so that the items never
// overlap whatever the font the system gives.
#include "figures/figure_legend.h"

#include <numbers>

#include "figures/figure_frame.h"

namespace quentaro {
namespace {

// Makes symbol-drawing functions and lays them out with their labels in rows. drawLegend measures
// each label in the current font face, so a caller selects the face first; the size is set here.
constexpr double symbolWidth = 16.0;
constexpr double gapAfterSymbol = 4.0;
constexpr double gapAfterItem = 12.0;

}  // namespace

LegendSymbol lineSymbol(unsigned colour, double width, std::vector<double> dashes) {
    // The captures are copies, so the symbol can outlive the caller's dashes. An empty list means
    // a solid line to cairo.
    return [colour, width, dashes](cairo_t* cr, double x, double y) {
        setColour(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0.0);
        cairo_move_to(cr, x - symbolWidth / 2.0, y);
        cairo_line_to(cr, x + symbolWidth / 2.0, y);
        cairo_stroke(cr);
    };
}

LegendSymbol dottedLineSymbol(unsigned colour, double width, double radius) {
    return [line = lineSymbol(colour, width), radius](cairo_t* cr, double x, double y) {
        line(cr, x, y);
        // The stroke has emptied the path, so no stray line leads to the dot, which takes the
        // line's colour.
        cairo_arc(cr, x, y, radius, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cr);
    };
}

void drawLegend(cairo_t* cr, double left, double right, double y,
                const std::vector<LegendItem>& items, double rowHeight) {
    cairo_set_font_size(cr, 8.5);
    double x = left;
    for (const LegendItem& item : items) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, item.label.c_str(), &extents);
        const double width = symbolWidth + gapAfterSymbol + extents.x_advance;
        // An item wider than the whole row stays where it is when it comes first, instead of
        // leaving an empty row.
        if (x > left && x + width > right) {
            x = left;
            y += rowHeight;
        }
        // Keeps one symbol's dashes and line width from reaching the next.
        cairo_save(cr);
        item.symbol(cr, x + symbolWidth / 2.0, y);
        cairo_restore(cr);
        setColour(cr, 0x000000);
        drawText(cr, x + symbolWidth + gapAfterSymbol, y, item.label, 0.0);
        x += width + gapAfterItem;
    }
}

}  // namespace quentaro
