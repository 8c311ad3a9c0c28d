// The commands of the solver's program run in quentaro-fit, beside the program or in its
// libexec folder: the least-squares solver and the drawing library would otherwise be loaded by
// every start of the program, where they cost more than all of a scripted session.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro {

// Replaces this process with quentaro-fit, given the command's name and its arguments; returns
// only when that program cannot be started, with status 2 and the reason on `errors`.
int handToSolverProgram(std::string_view command, const std::vector<std::string>& arguments,
                        std::ostream& errors);

}  // namespace quentaro
