// `quentaro depths PICKS`: the depth to each refractor under every geophone, by plus-minus for
// a reversed pair or delay times for many shots, as a report and a section picture.
#pragma once

#include <string>

#include "app/command_call.h"

namespace quentaro {

// Status 0 with the report on `out`; 1 for picks that give no depths, 2 for a bad command line
// or file, each with one line on `errors`.
int depthsCommand(const CommandCall& call);

std::string depthsUsageText();

}  // namespace quentaro
