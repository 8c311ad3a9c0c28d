// A whole pick time file as bytes in memory: what the load and save steps read and write through
// a drive, for the commands that take pick files by their path on the host.
#pragma once

#include <string>
#include <string_view>

#include "state/program_state.h"

namespace quentaro {

// Rows 1 to `pickCount`, each as its saved line, then byte 26: the bytes of a saved file.
std::string pickFileBytes(const PickTable& picks);

// Reads the rows the load step takes from these bytes, at most 24, and sets `pickCount`. A last
// row cut short raises code 62, as in the load step, with `pickCount` the rows complete before it.
void readPickRowsOfBytes(std::string_view bytes, PickTable& picks);

}  // namespace quentaro
