// A plot area on a figure's page and the world it shows: the mapping of world to page points,
// round tick steps, and the axes with their numbers and labels.
#pragma once

#include <cairo.h>

#include <string>

namespace quentaro {

struct FigureFrame {
    double left = 0.0;  // page points
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double xMin = 0.0;  // world
    double xMax = 1.0;
    double yMin = 0.0;
    double yMax = 1.0;

    double pageX(double x) const { return left + (x - xMin) / (xMax - xMin) * width; }
    double pageY(double y) const { return top + (yMax - y) / (yMax - yMin) * height; }
};

// A step of 1, 2 or 5 times a power of ten giving about `ticks` intervals over the span.
double tickStep(double span, int ticks);

// The value with as many decimals as a step of `step` needs: "25", "0.5", "0.25".
std::string tickNumberText(double value, double step);

// Widens [low, high] to whole steps, and to a span where they are equal.
void roundOut(double& low, double& high, int ticks);

// The two panels of a times picture on a figure's page: the times above, the residuals below,
// sharing the distance axis from xMin to xMax, each widened to whole ticks; times from 0 to
// tMax, residuals from -rMax to rMax.
struct TimePanels {
    FigureFrame times;
    FigureFrame residuals;
};
TimePanels timePanels(double xMin, double xMax, double tMax, double rMax);

// The marks of a geophone (a green triangle pointing down) and of a shot (a red disc), centred
// on the page point (x, y).
void drawGeophone(cairo_t* cr, double x, double y);
void drawShot(cairo_t* cr, double x, double y);

// The frame's box, ticks, tick numbers and the two axis labels.
void drawAxes(cairo_t* cr, const FigureFrame& frame, const std::string& xLabel,
              const std::string& yLabel, bool xNumbers = true);

// Text with its reference point at (x, y); `align` 0 left, 0.5 centre, 1 right; `middle`
// centres it vertically on y.
void drawText(cairo_t* cr, double x, double y, const std::string& text, double align,
              bool middle = true);

void setColour(cairo_t* cr, unsigned rgb);

}  // namespace quentaro
