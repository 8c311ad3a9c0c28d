// Whole files named on the command line: read at once with a bound on their size, and written
// so that a reader sees the old file or the complete new one, never a part. The one place the
// commands and the program's own files (keys, model, picks) reach the host's files by path.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Writes a temporary file beside the target, forces it to the disk and renames it over the
// target, keeping the mode of a file it replaces. On a failure the target is as it was and the
// temporary file is gone.
std::optional<FileProblem> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view text);

// The same, a problem thrown as FileError "PATH: STEP: REASON".
std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes);
void writeTextFileAtomically(const std::filesystem::path& path, std::string_view text);

// Whether the two names lead to one file (through links too); false when either is missing.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes all of `text` to an open descriptor (standard output, a new file); on failure returns
// the system's reason ("No space left on device").
std::optional<std::string> writeWhole(int descriptor, std::string_view text);

}  // namespace quentaro
