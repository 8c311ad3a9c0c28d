// `quentaro times MODEL`: the numbers the display draws for a model file, and with picks their
// residuals, as text, CSV or JSON.
#pragma once

#include <string>

#include "app/command_call.h"

namespace quentaro {

// Status 0 with the report on `out`; 1 for a model that cannot be computed, 2 for a bad
// command line or file, each with one line on `errors`.
int timesCommand(const CommandCall& call);

std::string timesUsageText();

}  // namespace quentaro
