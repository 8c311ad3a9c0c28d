// Forward picks are filled discs and reverse picks open squares, so the two stay apart in grey
// print too; an outlier gets a ring.
#include "figures/fit_figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "evaluation/first_arrivals.h"
#include "figures/figure_page.h"

namespace quentaro {
namespace {

// Draws a fit as two panels, picks and model lines above and residuals below. fitFramesOf first
// finds ranges that hold the picks and the model's end times; writeFitFigure then draws each
// panel's data through its frame, clipped to its box, and adds axes and title last. The same shot
// colours serve picks and lines, so a line can be matched to its picks.
void drawPick(cairo_t* cr, double x, double y, End shot, bool outlier) {
    cairo_set_line_width(cr, 1.0);
    setColour(cr, shot == endA ? forwardColour : reverseColour);
    if (shot == endA) {
        cairo_arc(cr, x, y, 2.6, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cr);
    } else {
        cairo_rectangle(cr, x - 2.6, y - 2.6, 5.2, 5.2);
        cairo_stroke(cr);
    }
    if (outlier) {
        setColour(cr, 0x000000);
        cairo_arc(cr, x, y, 5.5, 0.0, 2.0 * std::numbers::pi);
        cairo_stroke(cr);
    }
}

void drawModelLines(cairo_t* cr, const FitCandidate& fit, const FigureFrame& f) {
    // Each line is 241 sampled points joined up, so a bend between two samples is cut slightly: on
    // a spread of 240 the samples lie 1 apart.
    constexpr int steps = 240;
    cairo_set_line_width(cr, 1.2);
    for (End end : bothEnds) {
        setColour(cr, end == endA ? forwardColour : reverseColour);
        for (int step = 0; step <= steps; ++step) {
            const float x = fit.model.spreadLength * static_cast<float>(step) / steps;
            const double t = static_cast<double>(firstArrival(fit.model, end, x).time);
            if (step == 0)
                cairo_move_to(cr, f.pageX(static_cast<double>(x)), f.pageY(t));
            else
                cairo_line_to(cr, f.pageX(static_cast<double>(x)), f.pageY(t));
        }
        cairo_stroke(cr);
    }
}

}  // namespace

bool isOutlier(const FitCandidate& fit, const PickResidual& residual) {
    // Row and shot together identify a pick, since one row can hold a time for each shot.
    return std::any_of(fit.outliers.begin(), fit.outliers.end(), [&](const PickResidual& o) {
        return o.row == residual.row && o.shot == residual.shot;
    });
}

FitFrames fitFramesOf(const FitCandidate& fit) {
    double xMax = static_cast<double>(fit.model.spreadLength);
    double tMax = 0.0;
    // A floor for the residual range: with a nearly perfect fit the panel still runs from -0.5 to
    // 0.5 instead of magnifying tiny misfits.
    double rMax = 0.5;
    for (const PickResidual& r : fit.misfit.residuals) {
        xMax = std::max(xMax, static_cast<double>(r.distance));
        tMax = std::max(tMax, static_cast<double>(r.pickTime));
        rMax = std::max(rMax, std::abs(static_cast<double>(r.residual)));
    }
    // The model's lines can rise above the latest pick, so their times at both ends of the spread
    // count too.
    for (End end : bothEnds)
        for (float x : {0.0f, fit.model.spreadLength})
            tMax = std::max(tMax, static_cast<double>(firstArrival(fit.model, end, x).time));
    const TimePanels panels = timePanels(0.0, xMax, tMax, rMax);
    return {panels.times, panels.residuals};
}

void writeFitFigure(const FitOutcome& outcome, const std::string& units, const std::string& path) {
    // `chosen` must be a valid index, so an outcome without candidates may not come here.
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    // Capturing by reference is fine because writeFigure runs the drawing before it returns.
    writeFigure(path, [&](cairo_t* cr) {
        const FitFrames frames = fitFramesOf(fit);
        cairo_save(cr);
        cairo_rectangle(cr, frames.times.left, frames.times.top, frames.times.width,
                        frames.times.height);
        cairo_clip(cr);
        drawModelLines(cr, fit, frames.times);
        for (const PickResidual& r : fit.misfit.residuals)
            drawPick(cr, frames.times.pageX(static_cast<double>(r.distance)),
                     frames.times.pageY(static_cast<double>(r.pickTime)), r.shot,
                     r.onSpread && isOutlier(fit, r));
        cairo_restore(cr);
        // A cairo clip can only shrink, so the first panel's must be restored away before this one
        // is set; otherwise nothing would show here.
        cairo_save(cr);
        const FigureFrame& rf = frames.residuals;
        cairo_rectangle(cr, rf.left, rf.top, rf.width, rf.height);
        cairo_clip(cr);
        setColour(cr, 0x808080);
        cairo_set_line_width(cr, 0.8);
        cairo_move_to(cr, rf.left, rf.pageY(0.0));
        cairo_line_to(cr, rf.left + rf.width, rf.pageY(0.0));
        cairo_stroke(cr);
        // Picks off the spread appear in the upper panel only, and without a ring.
        for (const PickResidual& r : fit.misfit.residuals)
            if (r.onSpread)
                drawPick(cr, rf.pageX(static_cast<double>(r.distance)),
                         rf.pageY(static_cast<double>(r.residual)), r.shot, isOutlier(fit, r));
        cairo_restore(cr);
        // Axes come after the clips are gone, as ticks and numbers lie outside the boxes. The
        // upper panel omits its distance numbers because the lower one carries them.
        drawAxes(cr, frames.times, "", "Time (ms)", false);
        drawAxes(cr, frames.residuals, "Distance (" + units + ")", "Residual (ms)");
        cairo_set_font_size(cr, 10.0);
        // Relies on the font face that drawAxes selected.
        drawText(cr, frames.times.left, 14.0,
                 "Fit of " + std::to_string(fit.layerCount) +
                     " layers: forward (discs), reverse "
                     "(squares), outliers ringed",
                 0.0);
    });
}

}  // namespace quentaro
