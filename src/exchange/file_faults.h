// Whole files by path with their faults as the commands report them: a FileError "PATH: STEP:
// REASON", the path shown with its control bytes escaped.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/atomic_file.h"
#include "host/output_files.h"
#include "host/whole_read.h"
#include "state/program_error.h"

namespace quentaro {

std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the file whole through the atomic writer.
void writeTextFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// "will not write over the input 'INPUT'" when `output` is the same file as one of `inputs`
// (by its path, a symbolic or a hard link); the one rule for every output of a run.
std::optional<std::string> overwriteRefusal(const std::string& output,
                                            const std::vector<std::string>& inputs);

}  // namespace quentaro
