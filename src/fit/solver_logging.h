// The solver's own logging, kept from the user: what the fit has to say it says in its words.
#pragma once

namespace quentaro {

// Once, before the first fit of a program: the solver's log goes nowhere (no files either).
void silenceSolverLogging(const char* programName);

}  // namespace quentaro
