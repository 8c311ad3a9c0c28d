// Directories the user names for the program's files, made when they are missing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quentaro {

struct MadeDirectory {
    bool made = false;                   // it was missing and is there now
    std::optional<std::string> problem;  // why it is not there, or is no directory
};

// Makes `path` and the missing directories above it, each with 0777 less the umask.
MadeDirectory makeDirectories(const std::filesystem::path& path);

}  // namespace quentaro
