// The program's own command line, the one that names no command: the full-screen program on a
// terminal, or on the keys of --keys.
#pragma once

#include <string>
#include <vector>

#include "app/command_call.h"

namespace quentaro {

// Runs the program as `words` (its arguments) ask, on the terminal that `terminal` sets up, and
// returns its exit status; a run that a held stop signal ended raises that signal again.
int runProgramCommandLine(const std::vector<std::string>& words, TerminalRun terminal);

}  // namespace quentaro
