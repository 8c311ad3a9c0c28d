// The host file system behind the pick file channel, on POSIX calls so that every errno can be
// mapped. Names come only from placeOfPickFile, which admits no separator or dot-dot, so every
// path built here lies directly inside a drive's directory.
#include "pickfile/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "pickfile/host_file_errors.h"
#include "pickfile/pick_file_place.h"
#include "pickfile/temporary_file_name.h"

namespace quentaro {
namespace {

[[noreturn]] void raiseHostError(int error, HostStage stage, FileOperation operation) {
    raiseFileError(hostErrorCode(error, stage), operation);
}

// The directory entry that the name means: the exact name if it is there, otherwise the first
// (in byte order) of those that match it without regard to case.
std::optional<std::string> matchingEntry(const std::filesystem::path& directory,
                                         const std::string& name, FileOperation operation) {
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) raiseHostError(errno, HostStage::directory, operation);
    std::optional<std::string> found;
    int error = 0;
    for (;;) {
        errno = 0;  // readdir tells the end of the listing from a failure only by errno
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const std::string entryName = entry->d_name;
        if (entryName == name) {
            found = entryName;
            break;
        }
        if (sameFileName(entryName, name) && (!found || entryName < *found)) found = entryName;
    }
    ::closedir(listing);
    if (error != 0) raiseHostError(error, HostStage::directory, operation);
    return found;
}

int openRegularFile(const std::filesystem::path& path) {
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) raiseHostError(errno, HostStage::opening, FileOperation::openForReading);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        // A directory or a device of that name holds no picks.
        raiseFileError(ErrorCode::fileNotFound, FileOperation::openForReading);
    }
    return descriptor;
}

bool processHasEnded(long processId) {
    return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

// The temporary files that saves of processes no longer running left in the directory, cut short
// by a kill that no handler sees. Best effort: a file that cannot be removed stays.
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

// Unnamed files are made with O_TMPFILE and named through /proc when complete; a file system
// without them answers one of these, and the save goes through a named file instead.
bool unnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

void syncDirectory(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    // The new file is complete either way; this only makes its name durable sooner.
    static_cast<void>(::fsync(descriptor));
    ::close(descriptor);
}

}  // namespace

HostFileSystem::HostFileSystem(const std::map<char, std::string>& drives,
                               const std::filesystem::path& startDirectory) {
    drives_['A'] = startDirectory;
    for (const auto& [letter, directory] : drives) {
        const bool lower = letter >= 'a' && letter <= 'z';
        drives_[lower ? static_cast<char>(letter - 'a' + 'A') : letter] =
            startDirectory / directory;
    }
}

std::filesystem::path HostFileSystem::directoryOf(char drive, FileOperation operation) const {
    const auto found = drives_.find(drive);
    if (found == drives_.end()) raiseFileError(ErrorCode::driveNotReady, operation);
    struct stat status {};
    if (::stat(found->second.c_str(), &status) != 0)
        raiseHostError(errno, HostStage::directory, operation);
    if (!S_ISDIR(status.st_mode)) raiseFileError(ErrorCode::driveNotReady, operation);
    return found->second;
}

void HostFileSystem::openForReading(std::string_view fileSpec) {
    closeAll();
    const PickFilePlace place = placeOfPickFile(fileSpec, FileOperation::openForReading);
    const std::filesystem::path directory = directoryOf(place.drive, FileOperation::openForReading);
    const auto entry = matchingEntry(directory, place.fileName, FileOperation::openForReading);
    if (!entry) raiseFileError(ErrorCode::fileNotFound, FileOperation::openForReading);
    descriptor_ = openRegularFile(directory / *entry);
    writing_ = false;
    bufferLength_ = 0;
    bufferAt_ = 0;
    endReached_ = false;
}

bool HostFileSystem::atEnd() {
    if (descriptor_ < 0 || writing_) raiseFileError(ErrorCode::badFileNumber, FileOperation::atEnd);
    if (bufferAt_ < bufferLength_) return false;
    if (endReached_) return true;
    ssize_t count = 0;
    do {
        count = ::read(descriptor_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) raiseHostError(errno, HostStage::reading, FileOperation::atEnd);
    bufferLength_ = static_cast<std::size_t>(count);
    bufferAt_ = 0;
    endReached_ = count == 0;
    return endReached_;
}

char HostFileSystem::readCharacter() {
    if (atEnd()) raiseFileError(ErrorCode::inputPastEnd, FileOperation::readCharacter);
    return buffer_[bufferAt_++];
}

void HostFileSystem::createForWriting(std::string_view fileSpec) {
    closeAll();
    constexpr FileOperation operation = FileOperation::createForWriting;
    const PickFilePlace place = placeOfPickFile(fileSpec, operation);
    const std::filesystem::path directory = directoryOf(place.drive, operation);
    const std::string target =
        matchingEntry(directory, place.fileName, operation).value_or(place.fileName);
    targetPath_ = directory / target;
    struct stat existing {};
    const bool replacing = ::stat(targetPath_.c_str(), &existing) == 0;
    // A directory or a device of that name cannot be replaced by picks.
    if (replacing && !S_ISREG(existing.st_mode))
        raiseFileError(ErrorCode::badFileSpecOrFullDisk, operation);
    // A file that may not be written is protected like a write-protected disk, although the
    // rename that replaces it would be allowed.
    if (replacing && ::access(targetPath_.c_str(), W_OK) != 0)
        raiseHostError(errno, HostStage::creating, operation);
    createTemporaryFile(directory, target);
    if (replacing) static_cast<void>(::fchmod(descriptor_, existing.st_mode & 07777));
}

void HostFileSystem::createTemporaryFile(const std::filesystem::path& directory,
                                         const std::string& name) {
    removeStaleTemporaryFiles(directory);
    writing_ = false;
    temporaryNamed_ = false;
    if (!createUnnamedFile(directory, name)) createNamedFile(directory, name);
    writing_ = true;
}

bool HostFileSystem::createUnnamedFile(const std::filesystem::path& directory,
                                       const std::string& name) {
    if (!unnamedAllowed_ || ::access("/proc/self/fd", X_OK) != 0) return false;
    int descriptor = -1;
    do {
        descriptor = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        if (unnamedFilesUnsupported(errno)) return false;
        raiseHostError(errno, HostStage::creating, FileOperation::createForWriting);
    }
    descriptor_ = descriptor;
    temporaryPath_ = directory / temporaryFileName(name, ::getpid(), ++temporaryCount_);
    return true;
}

void HostFileSystem::createNamedFile(const std::filesystem::path& directory,
                                     const std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path path =
            directory / temporaryFileName(name, ::getpid(), ++temporaryCount_);
        guard_.emplace(path);
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (descriptor >= 0) {
            descriptor_ = descriptor;
            temporaryPath_ = std::move(path);
            temporaryNamed_ = true;
            return;
        }
        const int error = errno;
        guard_.reset();
        if (error != EEXIST && error != EINTR)
            raiseHostError(error, HostStage::creating, FileOperation::createForWriting);
    }
    raiseFileError(ErrorCode::badFileSpecOrFullDisk, FileOperation::createForWriting);
}

// Gives the complete unnamed file its temporary name, from which a rename puts it in place: a
// link cannot replace the old file itself.
void HostFileSystem::nameUnnamedFile() {
    const std::string handle = "/proc/self/fd/" + std::to_string(descriptor_);
    const std::filesystem::path directory = temporaryPath_.parent_path();
    const std::string name = targetPath_.filename().string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        guard_.emplace(temporaryPath_);
        if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, temporaryPath_.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            temporaryNamed_ = true;
            return;
        }
        const int error = errno;
        guard_.reset();
        if (error != EEXIST) abandonWriting(error, FileOperation::close);
        temporaryPath_ = directory / temporaryFileName(name, ::getpid(), ++temporaryCount_);
    }
    abandonWriting(EEXIST, FileOperation::close);
}

void HostFileSystem::write(std::string_view characters) {
    if (descriptor_ < 0 || !writing_)
        raiseFileError(ErrorCode::badFileNumber, FileOperation::write);
    while (!characters.empty()) {
        const ssize_t count = ::write(descriptor_, characters.data(), characters.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) abandonWriting(count < 0 ? errno : EIO, FileOperation::write);
        characters.remove_prefix(static_cast<std::size_t>(count));
    }
}

void HostFileSystem::close() {
    if (descriptor_ < 0) return;
    if (!writing_) {
        closeAll();
        return;
    }
    if (::fsync(descriptor_) != 0) abandonWriting(errno, FileOperation::close);
    if (!temporaryNamed_) nameUnnamedFile();
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0) abandonWriting(errno, FileOperation::close);
    if (beforeRename_) beforeRename_();
    if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        abandonWriting(errno, FileOperation::close);
    temporaryNamed_ = false;
    writing_ = false;
    guard_.reset();
    syncDirectory(targetPath_.parent_path());
}

void HostFileSystem::abandonWriting(int error, FileOperation operation) {
    closeAll();
    raiseHostError(error, HostStage::writing, operation);
}

void HostFileSystem::closeAll() noexcept {
    if (descriptor_ >= 0) ::close(descriptor_);
    // An unnamed file vanishes with its descriptor; a named one is removed before its guard goes.
    if (writing_ && temporaryNamed_) ::unlink(temporaryPath_.c_str());
    guard_.reset();
    descriptor_ = -1;
    writing_ = false;
    temporaryNamed_ = false;
}

}  // namespace quentaro
