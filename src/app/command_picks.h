// The picks of a file named on a command's line, the one way the commands read picks.
#pragma once

#include <string>

#include "fit/pick_rows.h"

namespace quentaro {

// The rows of a pick time file (.PTF), read by the program's own reader: at most 24 rows. A file
// that cannot be read, a last row of fewer than three numbers, and a .sgt file (not read by
// this build) throw FileError.
PickRows readCommandPicks(const std::string& path);

}  // namespace quentaro
