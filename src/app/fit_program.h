// `quentaro fit` runs as a program of its own, quentaro-fit, beside the program or in its
// libexec folder: the least-squares solver and the libraries it loads would otherwise be loaded
// by every start of the program, where they cost more than all of a scripted session.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quentaro {

// Replaces this process with quentaro-fit and the arguments after "fit"; returns only when
// that program cannot be started, with status 2 and the reason on `errors`.
int runFitProgram(const std::vector<std::string>& arguments, std::ostream& out,
                  std::ostream& errors);

// `quentaro depths` runs in quentaro-fit too, which it may need for the fit and which alone
// loads the drawing library: the same, with the program named depthsProgramName.
int runDepthsProgram(const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& errors);

// The name quentaro-fit is started under to run the depths command.
inline constexpr const char* depthsProgramName = "quentaro-depths";

}  // namespace quentaro
