// The picks against a model in a report: each pick's residual and wave, and the misfit.
#pragma once

#include <string>

#include "evaluation/misfit.h"

namespace quentaro {

// "forward" or "reverse".
std::string shotName(End shot);

// The table of residuals and the line with the RMS and the largest residual.
std::string residualText(const Misfit& misfit);
// A CSV section: the header line, then one line per pick.
std::string residualCsv(const Misfit& misfit);

}  // namespace quentaro
