// The report of a fit: the fitted model with the standard error of every value in its units,
// the dips and depths of its interfaces, what the picks do not determine, its misfit by the
// program's own model, the outliers, each pick's residual and wave, the reciprocal-time
// mismatch of the picks, and every layer count tried with why it was or was not taken.
#pragma once

#include <optional>
#include <string>

#include "fit/layer_fit.h"

namespace quentaro {

// `menuText` is the fitted model as the parameter menu shows it.
std::string fitReportText(const FitOutcome& outcome, const FitSetup& setup,
                          const std::string& menuText);

// Where the model's residual scale exceeds the picks' scatter about their neighbours by more
// than half: that the interfaces are not plane along the spread, with both figures.
std::optional<std::string> planeNote(const FitOutcome& outcome, const FitCandidate& fit);

// The same as one JSON object for scripts.
std::string fitReportJson(const FitOutcome& outcome, const FitSetup& setup);

// "V2 = 0.366 ± 0.012 m/ms (366 m/s)": a velocity, its error and its value per second; an
// error that is not finite is left out, and a value not determined says so in the words of
// `undetermined` ("not determined", "not determined (at the bound)"; empty when determined).
std::string velocityLine(std::size_t layer, double value, double error, const std::string& units,
                         const std::string& undetermined);

}  // namespace quentaro
