// Whole files on the host by their path, for the commands that convert files: read at once,
// and written through a new file that takes the place of the old one only when it is complete.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quentaro {

// Larger inputs are refused: no pick file comes near it, and a device read as a file must not
// fill the memory.
constexpr std::size_t maxInputBytes = 64u << 20;

struct FileRead {
    std::string bytes;
    std::optional<std::string> problem;  // why the file cannot be read
};

FileRead readWholeFile(const std::filesystem::path& path);

// Whether the two names lead to one file (through links too); false when either is missing.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes `bytes` as `target`; until the new file is complete, `target` stays as it was. The file
// `input` is never replaced, whatever name or link leads to it. Gives the reason of a failure.
std::optional<std::string> writeWholeFile(const std::filesystem::path& target,
                                          std::string_view bytes,
                                          const std::filesystem::path& input);

}  // namespace quentaro
