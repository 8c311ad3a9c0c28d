// Sans-serif text at 9 points, ticks outward, numbers in the shortest form of their step.
#include "figures/figure_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "figures/figure_page.h"

namespace quentaro {

// Draws the panels that other figures plot on: round limits, boxes, ticks, numbers and labels.
// timePanels widens the world ranges with roundOut, and drawAxes later calls tickStep on those
// ranges to place the ticks. drawText uses the font and colour current in the cairo context.
// drawAxes leaves its own font, black and line width behind, so a caller sets anything different
// afterwards.
std::string tickNumberText(double value, double step) {
    // A step of 0.05 gives -log10 = 1.30, so two decimals. The 1e-9 stops rounding error in the
    // logarithm from adding a decimal to a step such as 0.01.
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    char text[32];
    // Repeated adding of the step can miss zero by a hair, which could print as "-0.0".
    std::snprintf(text, sizeof text, "%.*f", decimals, std::abs(value) < step * 1e-6 ? 0.0 : value);
    return text;
}

void setColour(cairo_t* cr, unsigned rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

// Rounds the rough step up, so a span of 480 with 8 ticks gives 60, passes over 10, 20 and 50, and
// returns 100.
double tickStep(double span, int ticks) {
    if (!(span > 0.0)) return 1.0;
    const double rough = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) return factor * power;
    return 10.0 * power;
}

void roundOut(double& low, double& high, int ticks) {
    // An empty range would make pageX and pageY divide by zero.
    if (!(high > low)) {
        low -= 1.0;
        high += 1.0;
    }
    const double step = tickStep(high - low, ticks);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
}

void drawText(cairo_t* cr, double x, double y, const std::string& text, double align, bool middle) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // y_bearing is negative for text above its baseline: with -6 and a height of 6 the baseline
    // moves 3 points below y.
    const double dy = middle ? -(extents.y_bearing + extents.height / 2.0) : 0.0;
    cairo_move_to(cr, x - align * extents.x_advance, y + dy);
    cairo_show_text(cr, text.c_str());
}

TimePanels timePanels(double xMin, double xMax, double tMax, double rMax) {
    TimePanels panels;
    // Both panels share left edge and width, so a distance lies at the same page x in each.
    panels.times = {62.0, 28.0, figureWidth - 62.0 - 18.0, 172.0};
    panels.residuals = {62.0, 222.0, figureWidth - 62.0 - 18.0, 62.0};
    double tMin = 0.0;
    double rMin = -rMax;
    roundOut(xMin, xMax, 8);
    roundOut(tMin, tMax, 6);
    roundOut(rMin, rMax, 4);
    panels.times.xMin = panels.residuals.xMin = xMin;
    panels.times.xMax = panels.residuals.xMax = xMax;
    panels.times.yMin = tMin;
    panels.times.yMax = tMax;
    panels.residuals.yMin = rMin;
    panels.residuals.yMax = rMax;
    return panels;
}

void drawGeophone(cairo_t* cr, double x, double y) {
    setColour(cr, 0x207020);
    cairo_move_to(cr, x - 3.0, y - 2.5);
    cairo_line_to(cr, x + 3.0, y - 2.5);
    cairo_line_to(cr, x, y + 2.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void drawShot(cairo_t* cr, double x, double y) {
    setColour(cr, 0xD02020);
    cairo_arc(cr, x, y, 3.5, 0.0, 2.0 * std::numbers::pi);
    cairo_fill(cr);
}

void drawAxes(cairo_t* cr, const FigureFrame& frame, const std::string& xLabel,
              const std::string& yLabel, bool xNumbers) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9.0);
    setColour(cr, 0x000000);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
    cairo_stroke(cr);
    const double bottom = frame.top + frame.height;
    const double xStep = tickStep(frame.xMax - frame.xMin, 8);
    // The 1e-9 tolerances keep a tick that rounding puts just outside either limit.
    for (double x = std::ceil(frame.xMin / xStep - 1e-9) * xStep; x <= frame.xMax + xStep * 1e-9;
         x += xStep) {
        cairo_move_to(cr, frame.pageX(x), bottom);
        cairo_line_to(cr, frame.pageX(x), bottom + 4.0);
        cairo_stroke(cr);
        if (xNumbers) drawText(cr, frame.pageX(x), bottom + 11.0, tickNumberText(x, xStep), 0.5);
    }
    // A frame may run its y downwards (yMin above yMax), as a gather's time does.
    const double yLow = std::min(frame.yMin, frame.yMax);
    const double yHigh = std::max(frame.yMin, frame.yMax);
    const double yStep = tickStep(yHigh - yLow, 6);
    for (double y = std::ceil(yLow / yStep - 1e-9) * yStep; y <= yHigh + yStep * 1e-9; y += yStep) {
        cairo_move_to(cr, frame.left - 4.0, frame.pageY(y));
        cairo_line_to(cr, frame.left, frame.pageY(y));
        cairo_stroke(cr);
        drawText(cr, frame.left - 6.0, frame.pageY(y), tickNumberText(y, yStep), 1.0);
    }
    if (!xLabel.empty()) drawText(cr, frame.left + frame.width / 2.0, bottom + 24.0, xLabel, 0.5);
    cairo_save(cr);
    // Moving the origin before turning makes the label rotate about its own centre and read
    // upwards.
    cairo_translate(cr, frame.left - 38.0, frame.top + frame.height / 2.0);
    cairo_rotate(cr, -std::numbers::pi / 2.0);
    drawText(cr, 0.0, 0.0, yLabel, 0.5);
    cairo_restore(cr);
}

}  // namespace quentaro
