// The host file system behind the pick file channel, on POSIX calls so that every errno can be
// mapped; a save goes through the host's atomic writer. Names come only from placeOfPickFile, which
// admits no separator or dot-dot, so every path built here lies directly inside a drive's
// directory.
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
    if (const auto failure = newFile_.open(targetPath_)) {
        // A link to something else than a file is no file of picks.
        if (failure->error == 0) raiseFileError(ErrorCode::badFileSpecOrFullDisk, operation);
        raiseHostError(failure->error, HostStage::creating, operation);
    }
    writing_ = true;
}

void HostFileSystem::write(std::string_view characters) {
    if (!writing_) raiseFileError(ErrorCode::badFileNumber, FileOperation::write);
    if (const auto failure = newFile_.write(characters)) {
        writing_ = false;
        raiseHostError(failure->error, HostStage::writing, FileOperation::write);
    }
}

void HostFileSystem::close() {
    if (!writing_) {
        closeAll();
        return;
    }
    writing_ = false;
    if (const auto failure = newFile_.commit())
        raiseHostError(failure->error, HostStage::writing, FileOperation::close);
}

void HostFileSystem::closeAll() noexcept {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    newFile_.abandon();
    writing_ = false;
}

}  // namespace quentaro
