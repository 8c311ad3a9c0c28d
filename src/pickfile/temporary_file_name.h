// The names of a save's temporary files, ".SITE.PTF.<process id>-<count>.tmp" beside the file
// they are to replace, and the reading of the process back from such a name, so that the files
// left by a process that no longer runs can be found and removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quentaro {

std::string temporaryFileName(std::string_view target, long processId, unsigned count);

// The process id in a name that temporaryFileName made for a pick file (".PTF" in any case),
// or nothing for every other name.
std::optional<long> temporaryFileOwner(std::string_view name);

}  // namespace quentaro
