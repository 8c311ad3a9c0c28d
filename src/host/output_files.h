// What every command checks before it writes a file: that the file is none of the run's
// inputs and none of its other outputs, by whatever name (the same path, a symbolic link, a
// hard link), and that `-` means standard output.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quentaro {

// The output name that means standard output.
inline bool isStandardOutputName(const std::string& path) {
    return path == "-";
}

// The one of `inputs` that `output` is the same file as; nothing when it is none of them or
// does not exist yet.
std::optional<std::string> inputWrittenOver(const std::string& output,
                                            const std::vector<std::string>& inputs);

// "two outputs are the same file 'OUTPUT'" for the first of `outputs` that is the same file as
// an earlier one: the same path, or a link to the same file; standard output ("-") is no file.
std::optional<std::string> repeatedOutputRefusal(const std::vector<std::string>& outputs);

// "will not write over the input 'INPUT'" when `output` is the same file as one of `inputs`;
// the one rule, in the one wording, for every output of a run.
std::optional<std::string> overwriteRefusal(const std::string& output,
                                            const std::vector<std::string>& inputs);

}  // namespace quentaro
