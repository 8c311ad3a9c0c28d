// The atomic writer on POSIX calls. A temporary file is unnamed (O_TMPFILE) where possible and
// named through /proc only when complete; the rename that replaces the old file needs a name.
#include "host/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/temporary_file_name.h"
#include "host/whole_write.h"

namespace quentaro {
namespace {

constexpr int nameAttempts = 100;

bool processHasEnded(long processId) {
    return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

// The temporary files that writes of processes no longer running left in the directory, cut
// short by a kill that no handler sees. Best effort: a file that cannot be removed stays.
void removeStaleTemporaryFiles(const std::filesystem::path& directory) {
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return;
    const long self = ::getpid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<long> owner = temporaryFileOwner(entry->d_name);
        if (!owner || *owner == self || !processHasEnded(*owner)) continue;
        struct stat status {};
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

// A file system without unnamed files answers one of these, and the write goes through a named
// file instead.
bool unnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

void syncDirectory(const std::filesystem::path& directory) {
    const Descriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new file is complete either way; this only makes its name durable sooner.
    if (handle.isOpen()) static_cast<void>(::fsync(handle.get()));
}

std::filesystem::path directoryOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::string reasonOf(const WriteFailure& failure) {
    return failure.error == 0 ? "not a regular file" : std::strerror(failure.error);
}

std::optional<std::filesystem::path> writtenFileOf(const std::filesystem::path& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) return path;  // a new file, or a fault open() names
    if (S_ISREG(link.st_mode)) return path;
    struct stat named {};
    if (!S_ISLNK(link.st_mode) || ::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return std::nullopt;
    std::error_code error;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error) return std::nullopt;
    return target;
}

std::optional<WriteFailure> AtomicFile::open(const std::filesystem::path& path, Placing placing) {
    abandon();
    placing_ = placing;
    const std::optional<std::filesystem::path> target = writtenFileOf(path);
    if (!target) return WriteFailure{WriteStage::creating, 0};
    targetPath_ = *target;
    struct stat existing {};
    const bool replacing =
        placing == Placing::replace && ::stat(targetPath_.c_str(), &existing) == 0;
    const std::filesystem::path directory = directoryOf(targetPath_);
    removeStaleTemporaryFiles(directory);
    if (!createUnnamed(directory))
        if (auto failure = createNamed(directory)) return failure;
    if (!file_.isOpen()) return fail(WriteStage::creating, errno);
    // Set-user-ID, set-group-ID and sticky are never given to a file the program wrote.
    if (replacing && ::fchmod(file_.get(), existing.st_mode & 0777) != 0)
        return fail(WriteStage::creating, errno);
    return std::nullopt;
}

bool AtomicFile::createUnnamed(const std::filesystem::path& directory) {
    if (!unnamedAllowed_ || ::access("/proc/self/fd", X_OK) != 0) return false;
    int descriptor = -1;
    do {
        descriptor = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return !unnamedFilesUnsupported(errno);  // a real fault: open() says
    file_ = Descriptor(descriptor);
    temporaryNamed_ = false;
    return true;
}

std::filesystem::path AtomicFile::nextTemporaryPath(const std::filesystem::path& directory) {
    return directory /
           temporaryFileName(targetPath_.filename().string(), ::getpid(), ++temporaryCount_);
}

std::optional<WriteFailure> AtomicFile::createNamed(const std::filesystem::path& directory) {
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        std::filesystem::path path = nextTemporaryPath(directory);
        guard_.emplace(path);
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (descriptor >= 0) {
            file_ = Descriptor(descriptor);
            temporaryPath_ = std::move(path);
            temporaryNamed_ = true;
            return std::nullopt;
        }
        const int error = errno;
        guard_.reset();
        if (error != EEXIST && error != EINTR) return fail(WriteStage::creating, error);
    }
    return fail(WriteStage::creating, EEXIST);
}

std::optional<WriteFailure> AtomicFile::write(std::string_view bytes) {
    if (!file_.isOpen()) return fail(WriteStage::writing, EBADF);
    if (const int error = writeAll(file_.get(), bytes); error != 0)
        return fail(WriteStage::writing, error);
    return std::nullopt;
}

// Gives the complete unnamed file a temporary name, from which a rename puts it in place: a
// link cannot replace the old file itself.
std::optional<WriteFailure> AtomicFile::nameUnnamed() {
    const std::string handle = "/proc/self/fd/" + std::to_string(file_.get());
    const std::filesystem::path directory = directoryOf(targetPath_);
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        temporaryPath_ = nextTemporaryPath(directory);
        guard_.emplace(temporaryPath_);
        if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, temporaryPath_.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            temporaryNamed_ = true;
            return std::nullopt;
        }
        const int error = errno;
        guard_.reset();
        if (error != EEXIST) return fail(WriteStage::placing, error);
    }
    return fail(WriteStage::placing, EEXIST);
}

std::optional<WriteFailure> AtomicFile::commit() {
    if (!file_.isOpen()) return fail(WriteStage::placing, EBADF);
    if (::fsync(file_.get()) != 0) return fail(WriteStage::placing, errno);
    if (!temporaryNamed_)
        if (auto failure = nameUnnamed()) return failure;
    if (::close(file_.release()) != 0) return fail(WriteStage::placing, errno);
    if (beforePlacing_) beforePlacing_();
    if (auto failure = place()) return failure;
    temporaryNamed_ = false;
    guard_.reset();
    syncDirectory(directoryOf(targetPath_));
    return std::nullopt;
}

std::optional<WriteFailure> AtomicFile::place() {
    if (placing_ == Placing::replace) {
        if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
            return fail(WriteStage::placing, errno);
        return std::nullopt;
    }
    // link() never replaces: a file that appeared meanwhile keeps its name.
    if (::link(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        return fail(WriteStage::placing, errno);
    ::unlink(temporaryPath_.c_str());
    return std::nullopt;
}

std::optional<WriteFailure> AtomicFile::fail(WriteStage stage, int error) {
    abandon();
    return WriteFailure{stage, error};
}

void AtomicFile::abandon() noexcept {
    file_.reset();
    // An unnamed file vanishes with its descriptor; a named one is removed before its guard goes.
    if (temporaryNamed_) ::unlink(temporaryPath_.c_str());
    temporaryNamed_ = false;
    guard_.reset();
}

std::optional<WriteFailure> writeFileAtomically(const std::filesystem::path& path,
                                                std::string_view bytes) {
    AtomicFile file;
    if (auto failure = file.open(path)) return failure;
    if (auto failure = file.write(bytes)) return failure;
    return file.commit();
}

}  // namespace quentaro
