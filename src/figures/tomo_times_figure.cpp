// Two panels on one page sharing the distance axis: the times above (each shot in a colour of
// its own, observed as rings and computed as a line through its geophones), the residuals
// (observed less computed) below around a zero line.
#include "figures/tomo_times_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "figures/figure_frame.h"
#include "figures/figure_page.h"

namespace quentaro {
namespace {

// Plots observed against computed travel times, with the misfits in a panel beneath. picks and
// computedS run in parallel, and both are reached by the same index throughout. panelsOf finds the
// limits, picksByShot turns the list into one ordered list of indices per shot, and drawShot puts
// a shot into both panels in the colour set just before the call. Times come in seconds and are
// multiplied by 1000 wherever they meet the page.
constexpr std::array<unsigned, 8> shotColours{0x1F4FB4, 0xB4321F, 0x2F8F3A, 0x8A3FB0,
                                              0xD08A10, 0x168C8C, 0x7A5230, 0xC0407A};

// computedS must hold a value for each pick. Shot positions count towards the distance range too,
// though only geophone positions are plotted.
TimePanels panelsOf(const std::vector<TomoPick>& picks, const std::vector<double>& computedS) {
    double xMin = std::numeric_limits<double>::infinity();
    // The residual limit starts at 0.1 ms, so a perfect fit still leaves a panel with some height.
    double xMax = -xMin, tMax = 0.0, rMax = 0.1;
    for (std::size_t k = 0; k < picks.size(); ++k) {
        xMin = std::min({xMin, picks[k].geophoneAt.x, picks[k].shotAt.x});
        xMax = std::max({xMax, picks[k].geophoneAt.x, picks[k].shotAt.x});
        tMax = std::max({tMax, 1000.0 * picks[k].timeS, 1000.0 * computedS[k]});
        rMax = std::max(rMax, 1000.0 * std::abs(picks[k].timeS - computedS[k]));
    }
    // Without picks the limits are still infinite; 0 to 1 gives the axes something finite to show.
    if (!std::isfinite(xMin)) xMin = 0.0, xMax = 1.0;
    return timePanels(xMin, xMax, tMax, rMax);
}

// The picks of each shot by geophone position.
std::map<std::size_t, std::vector<std::size_t>> picksByShot(const std::vector<TomoPick>& picks) {
    // Holds indices, not copies, because an index also finds the computed time. The map yields
    // shots in ascending number, which fixes the order of colours and of drawing.
    std::map<std::size_t, std::vector<std::size_t>> byShot;
    for (std::size_t k = 0; k < picks.size(); ++k) byShot[picks[k].shot].push_back(k);
    for (auto& [shot, members] : byShot)
        std::sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
            // If picks 4, 5 and 6 have geophones at 30, 10 and 20, the shot's list becomes 5, 6,
            // 4, and its line runs one way along the distance axis.
            return picks[a].geophoneAt.x < picks[b].geophoneAt.x;
        });
    return byShot;
}

// Draws in the current colour and expects members sorted by position. The computed line comes
// first, so the rings of the observed times lie over it.
void drawShot(cairo_t* cr, const TimePanels& p, const std::vector<TomoPick>& picks,
              const std::vector<double>& computedS, const std::vector<std::size_t>& members) {
    cairo_set_line_width(cr, 0.9);
    for (std::size_t at = 0; at < members.size(); ++at) {
        const std::size_t k = members[at];
        const double x = p.times.pageX(picks[k].geophoneAt.x);
        const double y = p.times.pageY(1000.0 * computedS[k]);
        if (at == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.6);
    for (const std::size_t k : members) {
        const double x = p.times.pageX(picks[k].geophoneAt.x);
        // Keeps the ring apart from any point already in the path.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, p.times.pageY(1000.0 * picks[k].timeS), 1.8, 0.0, 2.0 * std::numbers::pi);
        cairo_stroke(cr);
        // Follows a stroke, which emptied the path, so the dot needs no new piece of its own.
        // Observed 0.0312 s against computed 0.0300 s puts it at 1.2 ms.
        cairo_arc(cr, x, p.residuals.pageY(1000.0 * (picks[k].timeS - computedS[k])), 1.3, 0.0,
                  2.0 * std::numbers::pi);
        cairo_fill(cr);
    }
}

}  // namespace

void writeTomoTimesFigure(const std::vector<TomoPick>& picks, const std::vector<double>& computedS,
                          const std::string& path) {
    writeFigure(path, [&](cairo_t* cr) {
        const TimePanels panels = panelsOf(picks, computedS);
        cairo_save(cr);
        // One clip reaches from the top of the times to the foot of the residuals, because
        // drawShot draws in both panels in a single call.
        cairo_rectangle(cr, panels.times.left, panels.times.top, panels.times.width,
                        panels.residuals.top + panels.residuals.height - panels.times.top);
        cairo_clip(cr);
        // The zero line is drawn before the shots so that their dots cover it.
        setColour(cr, 0x808080);
        cairo_set_line_width(cr, 0.6);
        cairo_move_to(cr, panels.residuals.left, panels.residuals.pageY(0.0));
        cairo_line_to(cr, panels.residuals.left + panels.residuals.width,
                      panels.residuals.pageY(0.0));
        cairo_stroke(cr);
        // Counts the shots that have picks, not their numbers: shots 3, 7 and 12 take the first
        // three colours, and a ninth shot starts the list again.
        std::size_t colour = 0;
        for (const auto& [shot, members] : picksByShot(picks)) {
            setColour(cr, shotColours[colour++ % shotColours.size()]);
            drawShot(cr, panels, picks, computedS, members);
        }
        // Lifts the clip; the axis labels and the title lie outside it.
        cairo_restore(cr);
        drawAxes(cr, panels.times, "", "Time (ms)", false);
        drawAxes(cr, panels.residuals, "Distance (m)", "Residual (ms)");
        cairo_set_font_size(cr, 10.0);
        drawText(cr, panels.times.left, 16.0, "Observed (rings) and computed times", 0.0);
    });
}

}  // namespace quentaro
