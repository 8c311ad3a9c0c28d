// Whole files named on the command line, read at once with a bound on their size, the fault
// told as its step and the system's reason.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace quentaro {

// What failed: the step ("cannot open") and the system's reason ("No such file or directory").
struct FileProblem {
    std::string step;
    std::string reason;
};

// Larger inputs are refused: no file of picks, keys or model comes near it, and a device read
// as a file must not fill the memory.
constexpr std::size_t maxInputBytes = 64u << 20;

// The bytes of the file into `bytes`. Any kind of file is read, a pipe too (`--keys <(...)`);
// more than maxBytes is the problem "cannot read: larger than N bytes".
std::optional<FileProblem> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string& bytes);

}  // namespace quentaro
