// What the picks say of one fitted model: at how many picks each layer arrives first, which
// picks are outliers by the model's own residual scale, the standard errors, and which values
// are therefore not determined.
#pragma once

#include "fit/layer_fit.h"
#include "fit/least_squares_refinement.h"

namespace quentaro {

// Fills the candidate's evidence from its misfit (already computed by the program's model)
// and the fit's double-precision values. The standard errors rest on the picks the misfit
// counts and does not list as outliers, on the robust scale of all of them.
void addEvidence(FitCandidate& candidate, const FitModelValues& values, FitForwardModel forward,
                 const VelocityBounds& bounds, Geometry geometry);

}  // namespace quentaro
