// One path per shot for its picks and one for its computed times, so that a line of a thousand
// shots draws in moments; a pick is a small square, filled where it counts for a refractor's
// delays, open where it does not (the direct wave, or near a crossover).
#include "figures/times_figure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "figures/figure_legend.h"
#include "figures/figure_page.h"

namespace quentaro {
namespace {

// Draws times above and residuals below, over one distance range, so that a geophone stands at the
// same place in both. timesFramesOf scans the picks and residuals for the limits, and the drawing
// functions map through the frame they are given. drawPicks and drawComputed fill the upper panel
// and drawResiduals the lower, each under its own clip. shotColour ties the panels together, since
// a shot's squares, lines and residual dots all ask it for their colour. The value here is the
// side of a pick's square, in the picture and in the legend alike.
constexpr double pickSize = 2.6;

// Hues stepped by the golden angle, so that shots next to each other differ clearly.
unsigned hueColour(double hue) {
    // Each channel follows the same trapezoid around the hue circle, shifted by its offset,
    // between 0.16 and 0.78 so that no colour is near white or black. Hue 0 gives k = 5, 3 and 1,
    // hence 199, 41 and 41: a red, 0xC72929.
    const auto channel = [hue](double offset) {
        const double k = std::fmod(hue * 6.0 + offset, 6.0);
        const double v = 0.78 - 0.62 * std::max(0.0, std::min({k, 4.0 - k, 1.0}));
        return static_cast<unsigned>(std::lround(255.0 * v));
    };
    return (channel(5.0) << 16) | (channel(3.0) << 8) | channel(1.0);
}

double xOf(const DepthSection& s, const SurveyPick& p) {
    return s.geophoneX[p.geophone];
}

// Picks of layer 2 and deeper are filled, the others open. Open squares are drawn for all shots
// first, so filled ones lie on top where they overlap.
void drawPicks(cairo_t* cr, const DepthSection& s, const FigureFrame& f) {
    const std::size_t shots = s.shotX.size();
    for (const bool onRefractor : {false, true}) {
        // Sorts pointers into s.picks by shot, which avoids going through all the picks once per
        // shot. Each pick's shot must be an index into shotX.
        std::vector<std::vector<const SurveyPick*>> byShot(shots);
        for (const SurveyPick& p : s.picks)
            if ((p.layer >= 2) == onRefractor) byShot[p.shot].push_back(&p);
        cairo_set_line_width(cr, 0.6);
        for (std::size_t shot = 0; shot < shots; ++shot) {
            if (byShot[shot].empty()) continue;
            setColour(cr, shotColour(shot, shots));
            for (const SurveyPick* p : byShot[shot])
                cairo_rectangle(cr, f.pageX(xOf(s, *p)) - pickSize / 2.0,
                                f.pageY(p->time) - pickSize / 2.0, pickSize, pickSize);
            // Either call empties the path, so the next shot's colour does not touch these
            // squares.
            onRefractor ? cairo_fill(cr) : cairo_stroke(cr);
        }
    }
}

// The computed times of each shot's picks on each refractor, on each side of the shot.
void drawComputed(cairo_t* cr, const DepthSection& s, const FigureFrame& f) {
    // Groups the computed times by shot and side, once per refractor, then draws each group as a
    // line in order of distance.
    cairo_set_line_width(cr, 0.9);
    for (const SectionRefractor& r : s.refractors) {
        std::map<std::pair<std::size_t, bool>, std::vector<std::pair<double, double>>> lines;
        for (const DelayTimeResidual& p : r.residuals.picks) {
            const double x = s.geophoneX[p.geophone];
            // The side is part of the key so that no line crosses the shot. For a shot at 50 with
            // geophones at 30, 40, 60 and 70, one line joins 30 and 40, another 60 and 70. A
            // geophone exactly at the shot goes with the lower side.
            lines[{p.shot, x > s.shotX[p.shot]}].push_back({x, p.computed});
        }
        for (auto& [key, points] : lines) {
            // The residuals need not come in order of position; unsorted, the line would run back
            // and forth.
            std::sort(points.begin(), points.end());
            setColour(cr, shotColour(key.first, s.shotX.size()));
            // The first cairo_line_to only sets the start, because the stroke of the group before
            // left no current point.
            for (const auto& [x, t] : points) cairo_line_to(cr, f.pageX(x), f.pageY(t));
            cairo_stroke(cr);
        }
    }
}

// The zero line goes first so that the dots lie over it.
void drawResiduals(cairo_t* cr, const DepthSection& s, const FigureFrame& f) {
    setColour(cr, 0x808080);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, f.left, f.pageY(0.0));
    cairo_line_to(cr, f.left + f.width, f.pageY(0.0));
    cairo_stroke(cr);
    for (const SectionRefractor& r : s.refractors)
        for (const DelayTimeResidual& p : r.residuals.picks) {
            setColour(cr, shotColour(p.shot, s.shotX.size()));
            // The residual is observed less computed, so a late pick lies above zero: 52 against
            // 50 is drawn at +2. Filling each dot at once keeps the next arc from being joined to
            // it.
            cairo_arc(cr, f.pageX(s.geophoneX[p.geophone]), f.pageY(p.time - p.computed), 1.4, 0.0,
                      2.0 * std::numbers::pi);
            cairo_fill(cr);
        }
}

// The flag is captured by value, as the returned symbol is called after this function has ended.
LegendSymbol pickSymbol(bool filled) {
    return [filled](cairo_t* cr, double x, double y) {
        setColour(cr, 0x1F4FB4);
        cairo_set_line_width(cr, 0.6);
        cairo_rectangle(cr, x - pickSize / 2.0, y - pickSize / 2.0, pickSize, pickSize);
        filled ? cairo_fill(cr) : cairo_stroke(cr);
    };
}

// The samples are all in one blue, standing for whichever colour a shot has.
std::vector<LegendItem> legendOf() {
    return {
        {pickSymbol(true), "pick on a refractor (one colour per shot)"},
        {pickSymbol(false), "direct wave, or near a crossover"},
        {lineSymbol(0x1F4FB4, 0.9), "a(shot) + a(geophone) + d / V"},
    };
}

}  // namespace

// The count does not shift the hues, so a shot keeps its colour when others are added. Shots 0, 1
// and 2 get hues of about 0.6, 0.218 and 0.836.
unsigned shotColour(std::size_t s, std::size_t n) {
    if (n <= 1) return hueColour(0.6);
    constexpr double goldenTurn = 0.6180339887498949;
    return hueColour(std::fmod(0.6 + goldenTurn * static_cast<double>(s), 1.0));
}

// Needs at least one geophone, with positions ascending, since the first and last are taken as the
// ends of the line.
TimesFrames timesFramesOf(const DepthSection& s) {
    constexpr double left = 62.0, right = 18.0, top = 30.0, gap = 8.0, legend = 46.0;
    // The height left after the margins is shared 72 to 28 between the panels, and the lower one
    // gives up a further 14.
    const double usable = figureHeight - top - legend - gap;
    TimesFrames frames;
    frames.times = {left, top, figureWidth - left - right, 0.72 * usable};
    frames.residuals = {left, top + 0.72 * usable + gap, figureWidth - left - right,
                        0.28 * usable - 14.0};
    double xMin = s.geophoneX.front(), xMax = s.geophoneX.back();
    for (double x : s.shotX) {
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
    }
    const double margin = 0.03 * std::max(xMax - xMin, 1.0);
    // These starting values are the least ranges shown, so neither panel collapses when there are
    // no picks or the fit is exact.
    double tMax = 1.0, rMax = 0.5;
    for (const SurveyPick& p : s.picks) tMax = std::max(tMax, p.time);
    for (const SectionRefractor& r : s.refractors)
        for (const DelayTimeResidual& p : r.residuals.picks)
            rMax = std::max(rMax, std::abs(p.time - p.computed));
    double tMin = 0.0;
    roundOut(tMin, tMax, 6);
    // Starting from equal limits on both sides keeps zero in view among the residuals, whichever
    // sign the largest has.
    double rMin = -rMax;
    roundOut(rMin, rMax, 2);
    for (FigureFrame* f : {&frames.times, &frames.residuals}) {
        f->xMin = xMin - margin;
        f->xMax = xMax + margin;
    }
    frames.times.yMin = tMin;
    frames.times.yMax = tMax;
    frames.residuals.yMin = rMin;
    frames.residuals.yMax = rMax;
    return frames;
}

void writeTimesFigure(const DepthSection& section, const std::string& units,
                      const std::string& path) {
    writeFigure(path, [&](cairo_t* cr) {
        const TimesFrames frames = timesFramesOf(section);
        for (const FigureFrame* f : {&frames.times, &frames.residuals}) {
            cairo_save(cr);
            cairo_rectangle(cr, f->left, f->top, f->width, f->height);
            cairo_clip(cr);
            // The address tells which panel this is, which works because the loop runs over
            // pointers to the members of frames and not over copies.
            if (f == &frames.times) {
                drawPicks(cr, section, *f);
                drawComputed(cr, section, *f);
            } else {
                drawResiduals(cr, section, *f);
            }
            cairo_restore(cr);
        }
        drawAxes(cr, frames.times, "", "Time (ms)", false);
        drawAxes(cr, frames.residuals, "Distance (" + units + ")", "Residual (ms)");
        cairo_set_font_size(cr, 10.0);
        drawText(cr, frames.times.left, 14.0,
                 "Times of " + std::to_string(section.shotX.size()) + " shots", 0.0);
        const FigureFrame& r = frames.residuals;
        drawLegend(cr, r.left, r.left + r.width, r.top + r.height + 36.0, legendOf());
    });
}

}  // namespace quentaro
