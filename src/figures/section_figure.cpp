// Elevations upward; the vertical scale is free so that thin layers show, and the ratio of the
// two scales is written on the picture.
#include "figures/section_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

#include "figures/figure_legend.h"
#include "figures/figure_page.h"

namespace quentaro {
namespace {

// Draws a depth section as one page. writeSectionFigure hands writeFigure a callback that first
// takes the plot's limits from sectionFrameOf, then draws through that one frame, so every mark
// shares the same scales. Depths are held as distances below the surface; surfaceAt and
// refractorElevation turn them into elevations before they reach the page. Refractors go down
// first and the surface with its marks over them, inside a clip; axes, legend and titles follow
// once the clip is lifted. The helpers rely on cairo's current colour, width and dash, so the
// order of the calls matters.
constexpr std::array<unsigned, 3> colours{0x1F4FB4, 0xB4321F, 0x2F8F3A};
// Below the plot: the distance axis's numbers and label, then two rows of legend.
constexpr double legendRoom = 70.0;

// Text longer than 47 characters is cut by snprintf rather than overrunning the buffer. With one
// decimal, 2.34 becomes "2.3".
std::string numberText(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Half the error bar; none where nothing measures the error.
double errorBar(const RefractorDepths& depths, std::size_t g) {
    // A NaN or infinite error becomes 0, which shrinks the bar to nothing under its dot and keeps
    // sectionFrameOf's lower limit finite.
    const double error = depths.depthError[g];
    return std::isfinite(error) ? error : 0.0;
}

// Dereferences the optional depth without a test, so callers check depth[g] first. A geophone at
// 120 with a depth of 15 gives 105.
double refractorElevation(const DepthSection& section, std::size_t k, std::size_t g) {
    return section.geophoneElevation[g] - *section.refractors[k].depths.depth[g];
}

// Shared by the plane's stroke and its legend sample, so that the two show the same pattern.
const double modelDashes[] = {5.0, 3.0};

// The path begins with a cairo_line_to, which acts as a move when there is no current point. This
// needs the path to be empty on entry; the strokes and fills before it see to that.
void drawSurface(cairo_t* cr, const DepthSection& s, const FigureFrame& f) {
    setColour(cr, 0x000000);
    cairo_set_line_width(cr, 1.5);
    // Known only at the geophones: drawn from the first to the last, not beyond.
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g)
        cairo_line_to(cr, f.pageX(s.geophoneX[g]), f.pageY(s.geophoneElevation[g]));
    // Stroking also empties the path, so the symbols below do not join on to the surface line.
    cairo_stroke(cr);
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g)
        drawGeophone(cr, f.pageX(s.geophoneX[g]), f.pageY(s.geophoneElevation[g]) - 3.5);
    // A shot may stand between geophones, so its height is interpolated. Page y grows downward:
    // subtracting 10 lifts the mark above the surface and clear of the geophones' marks, which are
    // lifted by 3.5.
    for (double shot : s.shotX) drawShot(cr, f.pageX(shot), f.pageY(surfaceAt(s, shot)) - 10.0);
}

// A depth that one pick alone gives is drawn hollow: it says less than a filled one.
bool restsOnOnePick(const RefractorDelays& delays, std::size_t g) {
    // The counts of the weighed picks take precedence; the plain counts serve when there are none.
    const std::vector<std::size_t>& picks =
        delays.weighedPicks.empty() ? delays.picks : delays.weighedPicks;
    // A geophone beyond the end of the counts, or with a count of 0, is not reported as resting on
    // one pick.
    return g < picks.size() && picks[g] == 1;
}

// The current path as a ring in the current colour around white.
void strokeHollow(cairo_t* cr) {
    // The save keeps the caller's colour while white is set for the inside. cairo does not hold
    // the path in the saved state, and the fill preserves it, so the same path is still there for
    // the final stroke in the restored colour.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_stroke(cr);
}

// Works in three passes: the dashed plane if there is one, the line through the depths, then the
// error bars and dots, which so lie over the line. The colour set here serves all three.
void drawRefractor(cairo_t* cr, const DepthSection& s, const FigureFrame& f, std::size_t k) {
    const SectionRefractor& r = s.refractors[k];
    setColour(cr, refractorColour(k));
    if (r.plane) {
        cairo_set_dash(cr, modelDashes, 2, 0.0);
        cairo_set_line_width(cr, 1.0);
        // The plane's depth is linear in x but is taken from a surface that need not be, so its
        // trace on the page can bend with the ground. Sampling 65 points follows that; joining the
        // two ends would not.
        constexpr int steps = 64;
        for (int step = 0; step <= steps; ++step) {
            // The multiplication by step comes first and is done in double, so no integer division
            // occurs. From 0 to 128, step 16 gives 32.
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
        // The dash stays set in the context until changed; without this the depth line and the
        // error bars would come out dashed too.
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
    cairo_set_line_width(cr, 1.2);
    // False lifts the pen. With depths at geophones 0, 1 and 3 but not at 2, the line runs from 0
    // to 1 and geophone 3 starts a new piece, so no depth is suggested across the gap.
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
    // This width serves the error bars and also the ring that strokeHollow draws.
    cairo_set_line_width(cr, 0.8);
    for (std::size_t g = 0; g < s.geophoneX.size(); ++g) {
        if (!r.depths.depth[g]) continue;
        const double x = f.pageX(s.geophoneX[g]);
        const double elevation = refractorElevation(s, k, g);
        const double error = errorBar(r.depths, g);
        cairo_move_to(cr, x, f.pageY(elevation + error));
        cairo_line_to(cr, x, f.pageY(elevation - error));
        // The bar is stroked before the arc begins, since an arc added to an open path would be
        // joined to it by a line.
        cairo_stroke(cr);
        cairo_arc(cr, x, f.pageY(elevation), 2.5, 0.0, 2.0 * std::numbers::pi);
        if (restsOnOnePick(r.delays, g))
            strokeHollow(cr);
        else
            cairo_fill(cr);
    }
}

// The factor turns a velocity per millisecond into one per second: 1.5 with units "m" reads "1500
// m/s".
std::string velocityText(double velocity, const std::string& units) {
    return numberText(velocity * 1000.0, 0) + " " + units + "/s";
}

// Looks for a depth that drawRefractor would draw hollow, under the same two conditions, so that
// the legend explains the ring just when the picture has one.
bool anyDepthOnOnePick(const DepthSection& s) {
    for (const SectionRefractor& r : s.refractors)
        for (std::size_t g = 0; g < r.depths.depth.size(); ++g)
            if (r.depths.depth[g] && restsOnOnePick(r.delays, g)) return true;
    return false;
}

// What each mark of the picture is, and each layer's velocity, under the plot.
std::vector<LegendItem> legendOf(const DepthSection& s, const std::string& units) {
    std::vector<LegendItem> items{
        {lineSymbol(0x000000, 1.5), "surface, layer 1: V1 = " + velocityText(s.topVelocity, units)},
        {drawGeophone, "geophone"},
        {drawShot, "shot"},
        {lineSymbol(0x606060, 1.0, {modelDashes[0], modelDashes[1]}), "model's plane"},
        {[](cairo_t* cr, double x, double y) {
             setColour(cr, 0x000000);
             cairo_set_line_width(cr, 0.8);
             cairo_move_to(cr, x, y - 4.0);
             cairo_line_to(cr, x, y + 4.0);
             cairo_stroke(cr);
         },
         "standard error"},
    };
    // The ring's entry is left out when no depth is drawn that way.
    if (anyDepthOnOnePick(s))
        items.push_back({[](cairo_t* cr, double x, double y) {
                             setColour(cr, 0x000000);
                             cairo_set_line_width(cr, 0.8);
                             // Starts a fresh piece of path, so that no line runs to the ring from
                             // a point left by earlier drawing.
                             cairo_new_sub_path(cr);
                             cairo_arc(cr, x, y, 2.5, 0.0, 2.0 * std::numbers::pi);
                             strokeHollow(cr);
                         },
                         "depth on one pick"});
    for (std::size_t k = 0; k < s.refractors.size(); ++k) {
        const RefractorDelays& d = s.refractors[k].delays;
        const std::string name = "refractor " + std::to_string(k + 1);
        // The sample uses the same colour, line width 1.2 and dot size 2.5 as drawRefractor. An
        // undetermined refractor still gets its row, but its velocity is not printed.
        items.push_back({dottedLineSymbol(refractorColour(k), 1.2, 2.5),
                         s.refractors[k].depths.undetermined
                             ? name + ": not determined"
                             : name + ": V" + std::to_string(d.layer) + " = " +
                                   velocityText(d.velocity, units)});
    }
    return items;
}

}  // namespace

// The colours repeat after three, so refractor 3 looks like refractor 0.
unsigned refractorColour(std::size_t k) {
    return colours[k % colours.size()];
}

// Needs geophoneX in ascending order and an elevation for each entry. With x at 0, 10, 20 and
// elevations 100, 104, 110, x = 15 finds i = 2 and w = 0.5, giving 107. No geophones give 0.
double surfaceAt(const DepthSection& section, double x) {
    const auto& gx = section.geophoneX;
    const auto& gz = section.geophoneElevation;
    if (gx.empty()) return 0.0;
    if (x <= gx.front()) return gz.front();
    if (x >= gx.back()) return gz.back();
    // The two end tests above leave x strictly inside the line, so i is neither 0 nor past the
    // end. upper_bound also makes gx[i] greater than x and gx[i - 1] at most x, so the division
    // below is not by zero even where positions repeat.
    const auto after = std::upper_bound(gx.begin(), gx.end(), x);
    const auto i = static_cast<std::size_t>(after - gx.begin());
    const double w = (x - gx[i - 1]) / (gx[i] - gx[i - 1]);
    return gz[i - 1] + w * (gz[i] - gz[i - 1]);
}

// Needs at least one geophone, as it reads the first and last positions; these are the extremes
// only if the positions ascend.
FigureFrame sectionFrameOf(const DepthSection& s) {
    FigureFrame frame{62.0, 34.0, figureWidth - 62.0 - 18.0, figureHeight - 34.0 - legendRoom};
    double xMin = s.geophoneX.front();
    double xMax = s.geophoneX.back();
    // Shots may stand off either end of the geophones and must still fall within the frame.
    for (double shot : s.shotX) {
        xMin = std::min(xMin, shot);
        xMax = std::max(xMax, shot);
    }
    // The line and its shots with a small margin, not widened to round numbers.
    const double margin = 0.03 * std::max(xMax - xMin, 1.0);
    // A line from 0 to 100 is shown from -3 to 103. The floor of 1 on the length keeps the range
    // open when everything stands at one x.
    xMin -= margin;
    xMax += margin;
    double yMin = *std::min_element(s.geophoneElevation.begin(), s.geophoneElevation.end());
    double yMax = *std::max_element(s.geophoneElevation.begin(), s.geophoneElevation.end());
    // The lowest point wanted is the foot of the error bar, not the depth itself.
    for (const SectionRefractor& r : s.refractors)
        for (std::size_t g = 0; g < s.geophoneX.size(); ++g)
            if (r.depths.depth[g])
                yMin = std::min(
                    yMin, s.geophoneElevation[g] - *r.depths.depth[g] - errorBar(r.depths, g));
    for (const SectionRefractor& r : s.refractors)
        if (r.plane)
            yMin = std::min(yMin, std::min(surfaceAt(s, r.plane->x0) - r.plane->depth0,
                                           surfaceAt(s, r.plane->x1) - r.plane->depth1));
    // Room above for the shots' marks, a little below the deepest error bar.
    const double span = std::max(yMax - yMin, 1.0);
    // Elevations from 80 to 100 become 78.8 to 102.4 before rounding. The floor of 1 on the span
    // keeps a flat section without depths from having a height of zero.
    yMin -= 0.06 * span;
    yMax += 0.12 * span;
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
        // The clip must be undone before the axes, legend and titles, which lie outside the plot;
        // the restore is what lifts it.
        cairo_save(cr);
        cairo_rectangle(cr, frame.left, frame.top, frame.width, frame.height);
        cairo_clip(cr);
        for (std::size_t k = 0; k < section.refractors.size(); ++k)
            drawRefractor(cr, section, frame, k);
        drawSurface(cr, section, frame);
        cairo_restore(cr);
        drawAxes(cr, frame, "Distance (" + units + ")", "Elevation (" + units + ")");
        drawLegend(cr, frame.left, frame.left + frame.width, frame.top + frame.height + 40.0,
                   legendOf(section, units));
        // Both are page lengths per unit of distance. At 5 across and 15 upward, the picture is
        // stretched 3.0 : 1.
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
