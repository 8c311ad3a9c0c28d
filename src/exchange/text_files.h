// Whole files named on the command line: read at once with a bound on their size, and written
// so that a reader sees the old file or the complete new one, never a part.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quentaro {

// A file that cannot be read or written; the message starts with the file's name.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The bytes of the file; more than maxBytes of them is a FileError.
std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes);

// Writes a temporary file beside the target, forces it to the disk and renames it over the
// target. On a failure the target is as it was and the temporary file is gone.
void writeTextFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace quentaro
