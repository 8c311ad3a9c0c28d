// Elevations upward; the vertical scale is free so that thin layers show, and the ratio of the
// two scales is written on the picture.
#include "figures/section_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "figures/figure_page.h"

namespace quentaro {
namespace {

constexpr std::array<unsigned, 3> colours{0x1F4FB4, 0xB4321F, 0x2F8F3A};

std::string numberText(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Half the error bar; none where nothing measures the error.
double errorBar(const RefractorDepths& depths, std::size_t g) {
    const double error = depths.depthError[g];
    return std::isfinite(error) ? error : 0.0;
}

double refractorElevation(const DepthSection& section, std::size_t k, std::size_t g) {
    return section.geophoneElevation[g] - *section.refractors[k].depths.depth[g];
}

void drawSurface(cairo_t* cr, const DepthSection& s, const FigureFrame& f) {
    setColour(cr, 0x000000);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, f.pageX(f.xMin), f.pageY(surfaceAt(s, f.xMin)));
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g)
        cairo_line_to(cr, f.pageX(s.geophoneX[g]), f.pageY(s.geophoneElevation[g]));
    cairo_line_to(cr, f.pageX(f.xMax), f.pageY(surfaceAt(s, f.xMax)));
    cairo_stroke(cr);
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g)
        drawGeophoneMark(cr, f.pageX(s.geophoneX[g]), f.pageY(s.geophoneElevation[g]));
    for (double shot : s.shotX) drawShotMark(cr, f.pageX(shot), f.pageY(surfaceAt(s, shot)));
}

void drawRefractor(cairo_t* cr, const DepthSection& s, const FigureFrame& f, std::size_t k) {
    const SectionRefractor& r = s.refractors[k];
    setColour(cr, refractorColour(k));
    if (r.plane) {
        const double dashes[] = {5.0, 3.0};
        cairo_set_dash(cr, dashes, 2, 0.0);
        cairo_set_line_width(cr, 1.0);
        constexpr int steps = 64;
        for (int step = 0; step <= steps; ++step) {
            const double x = r.plane->x0 + (r.plane->x1 - r.plane->x0) * step / steps;
            const double depth =
                r.plane->depth0 + (r.plane->depth1 - r.plane->depth0) * step / steps;
            const double y = f.pageY(surfaceAt(s, x) - depth);
            if (step == 0)
                cairo_move_to(cr, f.pageX(x), y);
            else
                cairo_line_to(cr, f.pageX(x), y);
        }
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
    cairo_set_line_width(cr, 1.2);
    bool drawing = false;
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g) {
        if (!r.depths.depth[g]) {
            drawing = false;
            continue;
        }
        const double x = f.pageX(s.geophoneX[g]);
        const double y = f.pageY(refractorElevation(s, k, g));
        if (drawing)
            cairo_line_to(cr, x, y);
        else
            cairo_move_to(cr, x, y);
        drawing = true;
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.8);
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g) {
        if (!r.depths.depth[g]) continue;
        const double x = f.pageX(s.geophoneX[g]);
        const double elevation = refractorElevation(s, k, g);
        const double error = errorBar(r.depths, g);
        cairo_move_to(cr, x, f.pageY(elevation + error));
        cairo_line_to(cr, x, f.pageY(elevation - error));
        cairo_stroke(cr);
        cairo_arc(cr, x, f.pageY(elevation), 2.5, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cr);
    }
}

// The middle of the line, and the mean elevation of a refractor's points near it.
std::optional<double> elevationNearMiddle(const DepthSection& s, std::size_t k) {
    const double middle = (s.geophoneX.front() + s.geophoneX.back()) / 2.0;
    std::optional<double> best;
    double bestDistance = 0.0;
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g)
        if (s.refractors[k].depths.depth[g] &&
            (!best || std::abs(s.geophoneX[g] - middle) < bestDistance)) {
            best = refractorElevation(s, k, g);
            bestDistance = std::abs(s.geophoneX[g] - middle);
        }
    return best;
}

void drawVelocities(cairo_t* cr, const DepthSection& s, const FigureFrame& f,
                    const std::string& units) {
    setColour(cr, 0x000000);
    cairo_set_font_size(cr, 9.0);
    const double middle = (s.geophoneX.front() + s.geophoneX.back()) / 2.0;
    double above = surfaceAt(s, middle);
    for (std::size_t layer = 0; layer <= s.refractors.size(); ++layer) {
        const double velocity =
            layer == 0 ? s.topVelocity : s.refractors[layer - 1].delays.velocity;
        const std::optional<double> found =
            layer < s.refractors.size() ? elevationNearMiddle(s, layer) : std::nullopt;
        const double lower = found.value_or(f.yMin);
        const double y = (above + lower) / 2.0;
        drawText(cr, f.pageX(middle), f.pageY(y),
                 "V" + std::to_string(layer + 1) + " = " + numberText(velocity * 1000.0, 0) + " " +
                     units + "/s",
                 0.5);
        above = lower;
    }
}

}  // namespace

unsigned refractorColour(std::size_t k) {
    return colours[k % colours.size()];
}

double surfaceAt(const DepthSection& section, double x) {
    const auto& gx = section.geophoneX;
    const auto& gz = section.geophoneElevation;
    if (gx.empty()) return 0.0;
    if (x <= gx.front()) return gz.front();
    if (x >= gx.back()) return gz.back();
    const auto after = std::upper_bound(gx.begin(), gx.end(), x);
    const auto i = static_cast<std::size_t>(after - gx.begin());
    const double w = (x - gx[i - 1]) / (gx[i] - gx[i - 1]);
    return gz[i - 1] + w * (gz[i] - gz[i - 1]);
}

FigureFrame sectionFrameOf(const DepthSection& s) {
    FigureFrame frame{62.0, 34.0, figureWidth - 62.0 - 18.0, figureHeight - 34.0 - 46.0};
    double xMin = s.geophoneX.front();
    double xMax = s.geophoneX.back();
    for (double shot : s.shotX) {
        xMin = std::min(xMin, shot);
        xMax = std::max(xMax, shot);
    }
    double yMin = *std::min_element(s.geophoneElevation.begin(), s.geophoneElevation.end());
    double yMax = *std::max_element(s.geophoneElevation.begin(), s.geophoneElevation.end());
    for (const SectionRefractor& r : s.refractors)
        for (std::size_t g = 0; g < s.geophoneX.size(); ++g)
            if (r.depths.depth[g])
                yMin = std::min(
                    yMin, s.geophoneElevation[g] - *r.depths.depth[g] - errorBar(r.depths, g));
    for (const SectionRefractor& r : s.refractors)
        if (r.plane)
            yMin = std::min(yMin, std::min(surfaceAt(s, r.plane->x0) - r.plane->depth0,
                                           surfaceAt(s, r.plane->x1) - r.plane->depth1));
    // Room below the deepest refractor for the last layer's velocity, above for the shots.
    const double span = std::max(yMax - yMin, 1.0);
    yMin -= 0.25 * span;
    yMax += 0.12 * span;
    roundOut(xMin, xMax, 8);
    roundOut(yMin, yMax, 6);
    frame.xMin = xMin;
    frame.xMax = xMax;
    frame.yMin = yMin;
    frame.yMax = yMax;
    return frame;
}

void writeSectionFigure(const DepthSection& section, const std::string& units,
                        const std::string& path) {
    writeFigure(path, [&](cairo_t* cr) {
        const FigureFrame frame = sectionFrameOf(section);
        cairo_save(cr);
        cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
        cairo_clip(cr);
        for (std::size_t k = 0; k < section.refractors.size(); ++k)
            drawRefractor(cr, section, frame, k);
        drawSurface(cr, section, frame);
        drawVelocities(cr, section, frame, units);
        cairo_restore(cr);
        drawAxes(cr, frame, "Distance (" + units + ")", "Elevation (" + units + ")");
        const double horizontal = frame.width / (frame.xMax - frame.xMin);
        const double vertical = frame.height / (frame.yMax - frame.yMin);
        cairo_set_font_size(cr, 10.0);
        drawText(cr, frame.left, 16.0, "Depth section", 0.0);
        cairo_set_font_size(cr, 9.0);
        drawText(cr, frame.left + frame.width, 16.0,
                 "vertical exaggeration " + numberText(vertical / horizontal, 1) + " : 1", 1.0);
    });
}

}  // namespace quentaro
