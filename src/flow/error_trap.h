// The one error handler: every error raised from the picks question on comes here.
#pragma once

#include "flow/main_line.h"
#include "state/program_error.h"

namespace quentaro {

struct TrapOutcome {
    Step next;
    int exitStatus = 0;
};

TrapOutcome errorTrap(Session& session, const ProgramError& error);

// "Error #", the code, "on line", the location, in columns 1, 15, 29 and 43.
void writeErrorLine(Console& console, const ProgramError& error);

}  // namespace quentaro
