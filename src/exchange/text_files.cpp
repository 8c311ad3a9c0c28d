// Reading and atomic writing of whole files on POSIX calls, so that every failure is reported
// with its reason and no partial file is left behind.
#include "exchange/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "console/shown_input.h"

namespace quentaro {
namespace {

// Reads whole files up to a size limit, and replaces files by filling a temporary one and renaming
// it over the target. The lower functions return a FileProblem with the failed step and the
// system's reason; readTextFile and writeTextFileAtomically wrap them and throw a FileError that
// also names the path. The reason comes from errno, which has to be taken before a later call
// changes it.
FileProblem problemOf(std::string_view step, int error) {
    return {std::string(step), std::strerror(error)};
}

// Owns one descriptor and closes it on every way out of the scope. release() hands it over,
// leaving -1, so that the destructor does not close it again.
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
    // umask can only be read by setting it, so the old value is put back at once. A mask of 027
    // gives 0666 & ~027 = 0640.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// Everything after the temporary file is open; its name is removed on a failure.
std::optional<FileProblem> fillAndRename(Descriptor& file, const std::string& temporary,
                                         const std::filesystem::path& path, std::string_view text,
                                         mode_t mode) {
    // The order matters: mkstemp made the file private to its owner, so the mode is set here, and
    // the data is synced before the rename gives it the final name. close is checked as well,
    // since it can still report a write error.
    if (writeWhole(file.get(), text) || ::fchmod(file.get(), mode) != 0 ||
        ::fsync(file.get()) != 0 || ::close(file.release()) != 0)
        return problemOf("cannot write", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return problemOf("cannot replace", errno);
    return std::nullopt;
}

[[noreturn]] void fail(const std::filesystem::path& path, const FileProblem& problem) {
    throw FileError(shownInput(path.string()) + ": " + problem.step + ": " + problem.reason);
}

}  // namespace

std::optional<FileProblem> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string& bytes) {
    bytes.clear();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return problemOf("cannot open", errno);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes.clear();
            return problemOf("cannot read", errno);
        }
        if (got == 0) return std::nullopt;
        // Checked before appending, so bytes never grows beyond maxBytes; a file of exactly that
        // size is accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            bytes.clear();
            return FileProblem{"cannot read", "larger than " + std::to_string(maxBytes) + " bytes"};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<FileProblem> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view text) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // In the target's own directory, because rename cannot cross file systems. mkstemp replaces
    // the six X in place, so this string then holds the real name for the rename or the unlink.
    std::string temporary = (directory / ("." + path.filename().string() + ".XXXXXX")).string();
    const mode_t mode = newFileMode(path);
    Descriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) return problemOf("cannot create", errno);
    const auto problem = fillAndRename(file, temporary, path, text, mode);
    if (problem) ::unlink(temporary.c_str());
    return problem;
}

std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::string bytes;
    if (const auto problem = readWholeFile(path, maxBytes, bytes)) fail(path, *problem);
    return bytes;
}

void writeTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
    if (const auto problem = writeFileAtomically(path, text)) fail(path, *problem);
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // Where the comparison fails, as when neither path exists, the answer is false and nothing is
    // thrown for it.
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::optional<std::string> writeWhole(int descriptor, std::string_view text) {
    while (!text.empty()) {
        // write may take fewer bytes than offered; the loop goes on with the rest, and an empty
        // text succeeds without a call.
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return std::strerror(errno);
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

}  // namespace quentaro
