// The report of a fit: the fitted model, its misfit by the program's own model, each pick's
// residual and wave, the reciprocal-time mismatch of the picks, and every layer count tried.
#pragma once

#include <string>

#include "fit/layer_fit.h"

namespace quentaro {

// `menuText` is the fitted model as the parameter menu shows it.
std::string fitReportText(const FitOutcome& outcome, const FitSetup& setup,
                          const std::string& menuText);

}  // namespace quentaro
