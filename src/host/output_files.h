// What every command checks before it writes a file: that the file is none of the run's
// inputs, by whatever name (the same path, a symbolic link, a hard link), and that `-` means
// standard output.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quentaro {

// The output name that means standard output.
inline bool isStandardOutputName(const std::string& path) {
    return path == "-";
}

// "will not write over the input 'INPUT'" when `output` is the same file as one of `inputs`;
// nothing when it is none of them or does not exist yet.
std::optional<std::string> overwriteRefusal(const std::string& output,
                                            const std::vector<std::string>& inputs);

}  // namespace quentaro
