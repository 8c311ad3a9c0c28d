// The tomography's travel-time picture: the observed and the computed time of every pick of
// every shot against the geophone's position, and below them the residuals.
#pragma once

#include <string>
#include <vector>

#include "tomo/pick_modelling.h"

namespace quentaro {

// `computedS` of each pick; writes to `path` (.svg, .png or .pdf).
void writeTomoTimesFigure(const std::vector<TomoPick>& picks, const std::vector<double>& computedS,
                          const std::string& path);

}  // namespace quentaro
