// The one writer of the program's standard output: all of a command's output goes out at once,
// and output that could not be written is never a success.
#pragma once

#include <string_view>

namespace quentaro {

// Writes `text` whole to standard output and returns `status`; when it cannot, writes one line
// "quentaro: cannot write WHAT: REASON" on standard error and returns 2.
int writeStandardOutput(std::string_view text, std::string_view what, int status = 0);

}  // namespace quentaro
