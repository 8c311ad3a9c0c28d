// Reading and atomic writing of whole files on POSIX calls, so that every failure is reported
// with its reason and no partial file is left behind.
#include "exchange/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quentaro {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, std::string_view what, int error) {
    throw FileError(path.string() + ": " + std::string(what) + ": " + std::strerror(error));
}

class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }

  private:
    int descriptor_;
};

// The mode a new file gets from open(): 0666 less the umask, read without changing it.
mode_t newFileMode(const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

void writeAll(int descriptor, std::string_view text, const std::filesystem::path& path) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail(path, "cannot write", errno);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) fail(path, "cannot open", errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) fail(path, "cannot read", errno);
    if (!S_ISREG(status.st_mode)) throw FileError(path.string() + ": not a regular file");
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(path, "cannot read", errno);
        if (got == 0) return bytes;
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            throw FileError(path.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void writeTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
    const mode_t mode = newFileMode(path);
    Descriptor file(::mkstemp(pattern.data()));
    if (file.get() < 0) fail(path, "cannot create", errno);
    try {
        writeAll(file.get(), text, path);
        if (::fchmod(file.get(), mode) != 0 || ::fsync(file.get()) != 0)
            fail(path, "cannot write", errno);
        if (::close(file.release()) != 0) fail(path, "cannot write", errno);
        if (::rename(pattern.c_str(), path.c_str()) != 0) fail(path, "cannot replace", errno);
    } catch (...) {
        ::unlink(pattern.c_str());
        throw;
    }
}

}  // namespace quentaro
