// The names of the temporary files a write makes beside the file it is to replace,
// ".NAME.<process id>-<count>.tmp", and the reading of the process back from such a name, so
// that the files left by a process that no longer runs can be found and removed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quentaro {

// The longest file name a directory takes (NAME_MAX on Linux file systems).
constexpr std::size_t longestFileName = 255;

// No longer than longestFileName: of a target too long for the whole name, the end of the stem
// is left out and the extension kept, so the temporary name fits wherever the target's does.
std::string temporaryFileName(std::string_view target, long processId, unsigned count);

// The process id in a name that temporaryFileName made for a file of the program's own kinds
// (.PTF, .sgt, .toml, .png, .svg, in any case), or nothing for every other name.
std::optional<long> temporaryFileOwner(std::string_view name);

}  // namespace quentaro
