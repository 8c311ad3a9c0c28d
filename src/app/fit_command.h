// `quentaro fit PICKS`: the layered model that best fits a pick file, with its misfit, and its
// model file for `quentaro --model` to display it over the picks.
#pragma once

#include <string>

#include "app/command_call.h"

namespace quentaro {

// Status 0 with the report on `out`; 1 for picks that cannot be fitted, 2 for a bad command
// line or file, each with one line on `errors`.
int fitCommand(const CommandCall& call);

std::string fitUsageText();

}  // namespace quentaro
