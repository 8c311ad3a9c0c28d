// Whole files by path with their faults in the words every command reports them in:
// "PATH: STEP: REASON", the path shown with its control bytes escaped. The callers raise them
// as their own kind of problem.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/whole_read.h"

namespace quentaro {

// "PATH: cannot read: REASON" of a file that could not be read.
std::string readFaultText(const std::filesystem::path& path, const FileProblem& problem);

// The bytes of the file, or its fault in words; more than maxBytes is a fault too.
std::optional<std::string> readWholeText(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string& bytes);

// Replaces the file whole through the atomic writer, a picture as well as a text; its fault
// as "PATH: cannot create: REASON" (or "cannot write", "cannot replace", or the target's
// "not a regular file").
std::optional<std::string> replaceFileWhole(const std::filesystem::path& path,
                                            std::string_view bytes);

}  // namespace quentaro
