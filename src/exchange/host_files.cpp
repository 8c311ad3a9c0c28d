// Whole-file reading and writing with POSIX calls, so every failure has its errno text. A write
// goes to a hidden file beside the target, is synced, and is renamed over the target: a reader
// of the target sees the old file or the new one, never a part.
#include "exchange/host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace quentaro {
namespace {

constexpr int temporaryNameTries = 100;

std::string reasonOf(int error) {
    return std::strerror(error);
}

// Opens a new file beside the target, under a name no other file has.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    for (int attempt = 0; attempt < temporaryNameTries; ++attempt) {
        temporary = directory / ("." + target.filename().string() + ".part-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(attempt));
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

FileRead readWholeFile(const std::filesystem::path& path) {
    FileRead read;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        read.problem = reasonOf(errno);
        return read;
    }
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) read.problem = reasonOf(errno);
        if (got <= 0) break;
        read.bytes.append(buffer.data(), static_cast<std::size_t>(got));
        if (read.bytes.size() > maxInputBytes) {
            read.problem = "larger than " + std::to_string(maxInputBytes >> 20) +
                           " MiB, too large for a file of picks";
            break;
        }
    }
    ::close(descriptor);
    if (read.problem) read.bytes.clear();
    return read;
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& target,
                                          std::string_view bytes,
                                          const std::filesystem::path& input) {
    if (isSameFile(target, input)) return "it is the input file";
    std::filesystem::path temporary;
    const int descriptor = createTemporary(target, temporary);
    if (descriptor < 0) return reasonOf(errno);
    bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    int error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (written) return std::nullopt;
    ::unlink(temporary.c_str());
    return reasonOf(error);
}

}  // namespace quentaro
