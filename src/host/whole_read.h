// Whole files named on the command line, read at once with a bound on their size, and the
// faults of files by path as the commands report them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace quentaro {

// A file that cannot be read or written; the message starts with the file's name.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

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
