// Item widths come from cairo's own text extents of the font in use, so that the items never
// overlap whatever the font the system gives.
#include "figures/figure_legend.h"

#include "figures/figure_frame.h"

namespace quentaro {
namespace {

constexpr double symbolWidth = 16.0;
constexpr double gapAfterSymbol = 4.0;
constexpr double gapAfterItem = 12.0;

}  // namespace

void drawLegend(cairo_t* cr, double left, double right, double y,
                const std::vector<LegendItem>& items, double rowHeight) {
    cairo_set_font_size(cr, 8.5);
    double x = left;
    for (const LegendItem& item : items) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, item.label.c_str(), &extents);
        const double width = symbolWidth + gapAfterSymbol + extents.x_advance;
        if (x > left && x + width > right) {
            x = left;
            y += rowHeight;
        }
        cairo_save(cr);
        item.symbol(cr, x + symbolWidth / 2.0, y);
        cairo_restore(cr);
        setColour(cr, 0x000000);
        drawText(cr, x + symbolWidth + gapAfterSymbol, y, item.label, 0.0);
        x += width + gapAfterItem;
    }
}

}  // namespace quentaro
