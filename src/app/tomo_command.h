// `quentaro tomo PICKS.sgt`: the first-arrival tomogram of the whole line, as a report, a grid
// table and pictures; or with --times-of GRID the times a given grid gives at every pick.
#pragma once

#include <string>

#include "app/command_call.h"

namespace quentaro {

// Status 0 with the report on `out`; 1 for picks that give no tomogram, 2 for a bad command
// line or file, each with one line on `errors`.
int tomoCommand(const CommandCall& call);

std::string tomoUsageText();

}  // namespace quentaro
