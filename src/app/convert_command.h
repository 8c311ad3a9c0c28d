// The subcommand `quentaro convert IN OUT [options]`: picks from an .sgt file of today's
// refraction tools into a pick time file (.PTF), and back. The formats come from the names.
#pragma once

#include <string>

#include "app/command_call.h"

namespace quentaro {

// The report goes to `out`, warnings and errors to `errors`. Exit status 0 when OUT is written, 1
// when it cannot be, 2 for a bad command line or bad input (OUT is then left as it was).
int convertCommand(const CommandCall& call);

std::string convertUsageText();

}  // namespace quentaro
