// The picture of a fit: the picks of both shots told apart with their outliers marked, the
// fitted model's first-arrival lines, and a panel of the residuals below.
#pragma once

#include <string>

#include "figures/figure_frame.h"
#include "fit/layer_fit.h"

namespace quentaro {

// Where the two panels are drawn, in points.
struct FitFrames {
    FigureFrame times;
    FigureFrame residuals;
};
FitFrames fitFramesOf(const FitCandidate& fit);

// One of the fit's outliers, as its report lists them.
bool isOutlier(const FitCandidate& fit, const PickResidual& residual);

constexpr unsigned forwardColour = 0x1F4FB4;
constexpr unsigned reverseColour = 0xB4321F;

// Writes the picture of the chosen candidate to `path` (.svg, .png or .pdf).
void writeFitFigure(const FitOutcome& outcome, const std::string& units, const std::string& path);

}  // namespace quentaro
