// From the straight lines of a reversed profile to the plane model that makes them: the
// velocity of the first layer from the direct wave, then layer by layer downward the velocity
// and both thicknesses that give the next refractor's intercept at A, intercept at B and
// reciprocal time. The model's own lines are the formulas inverted (the classic geometry's, or
// Snell's law in the exact one), so the inversion is exact wherever the lines are a model's.
#pragma once

#include <vector>

#include "fit/fit_forward_model.h"
#include "fit/joint_lines.h"
#include "fit/velocity_bounds.h"

namespace quentaro {

// Lines that no model makes exactly (a refractor faster above than below, or steeper than its
// direct wave allows) give the model nearest to them; its velocities lie within the bounds,
// increasing downward, and its thicknesses at 0 or more.
FitModelValues modelOfLines(const FitLineSet& lines, double spreadLength, FitForwardModel forward,
                            const VelocityBounds& bounds);

// The model of the lines, first, and where a refractor is seen from one shot only, beside it
// the models of several velocities guessed for it (each refractor's flat model first).
std::vector<FitModelValues> modelsOfLines(const FitLineSet& lines, double spreadLength,
                                          FitForwardModel forward, const VelocityBounds& bounds);

// The values moved into the bounds: each velocity within them and above the one over it, each
// thickness at 0 or more.
FitModelValues withinBounds(FitModelValues values, const VelocityBounds& bounds);

}  // namespace quentaro
