// The in-memory pick file system; its failures follow the host's: a failed open or create leaves
// the channel closed, a failed write or close abandons the new file, a failed read leaves the
// file open until the channel is closed.
#include "support/memory_file_system.h"

#include <algorithm>

#include "pickfile/pick_file_place.h"

namespace quentaro::testing {
namespace {

// Changes only a to z, whatever the locale; other characters pass through as they are.
char upperCase(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

}  // namespace

void MemoryFileSystem::addDrive(char letter) {
    // Indexing the map creates the drive if it is absent; a drive that exists keeps its files.
    drives_[upperCase(letter)];
}

void MemoryFileSystem::removeDrive(char letter) {
    drives_.erase(upperCase(letter));
}

void MemoryFileSystem::putFile(std::string_view fileSpec, std::string bytes) {
    const PickFilePlace place = placeOfPickFile(fileSpec, FileOperation::createForWriting);
    // Creates the drive too if needed, and bypasses the channel: no requested failure is used up
    // and opens_ does not change.
    drives_[place.drive][place.fileName] = std::move(bytes);
}

std::optional<std::string> MemoryFileSystem::fileBytes(std::string_view fileSpec) const {
    const PickFilePlace place = placeOfPickFile(fileSpec, FileOperation::openForReading);
    const auto drive = drives_.find(place.drive);
    if (drive == drives_.end()) return std::nullopt;
    const std::string* name = matching(drive->second, place.fileName);
    if (name == nullptr) return std::nullopt;
    // A file still being written shows its old bytes here, since only close() stores the new ones.
    return drive->second.at(*name);
}

std::vector<std::string> MemoryFileSystem::fileNames(char letter) const {
    std::vector<std::string> names;
    const auto drive = drives_.find(upperCase(letter));
    if (drive != drives_.end())
        for (const auto& entry : drive->second) names.push_back(entry.first);
    return names;
}

// Requests for the same operation queue up. After failAt(readCharacter, X, 2) and
// failAt(readCharacter, Y), two reads pass, the third fails with X and the fourth with Y.
void MemoryFileSystem::failAt(FileOperation operation, ErrorCode code, int passFirst) {
    failures_.push_back({operation, code, passFirst});
}

void MemoryFileSystem::failIfAsked(FileOperation operation) {
    // Only the oldest request for the operation is looked at, so a later one starts counting down
    // once that one has been raised and erased.
    const auto failure = std::find_if(failures_.begin(), failures_.end(),
                                      [&](const Failure& f) { return f.operation == operation; });
    if (failure == failures_.end()) return;
    if (failure->passFirst > 0) {
        --failure->passFirst;
        return;
    }
    // The code is copied out first, because erasing invalidates the iterator.
    const ErrorCode code = failure->code;
    failures_.erase(failure);
    // Must come before the raise, which leaves the function. The two reading operations are
    // exempt, so their file stays open until the caller closes it.
    if (operation != FileOperation::atEnd && operation != FileOperation::readCharacter) closeAll();
    raiseFileError(code, operation);
}

// The letter is looked up as given, so it must already be in upper case like the keys of drives_.
MemoryFileSystem::Drive& MemoryFileSystem::driveOf(char letter, FileOperation operation) {
    const auto drive = drives_.find(letter);
    if (drive == drives_.end()) raiseFileError(ErrorCode::driveNotReady, operation);
    return drive->second;
}

// An exact name wins; otherwise the first match in byte order does. The result points at the map's
// own key, so it is valid only while that entry exists.
const std::string* MemoryFileSystem::matching(const Drive& drive, const std::string& name) {
    if (const auto exact = drive.find(name); exact != drive.end()) return &exact->first;
    for (const auto& entry : drive)
        if (sameFileName(entry.first, name)) return &entry.first;
    return nullptr;
}

void MemoryFileSystem::openForReading(std::string_view fileSpec) {
    // Closing first means that a failure in any later step leaves the channel closed; mode_ is set
    // only once nothing more can fail.
    closeAll();
    constexpr FileOperation operation = FileOperation::openForReading;
    failIfAsked(operation);
    const PickFilePlace place = placeOfPickFile(fileSpec, operation);
    const Drive& drive = driveOf(place.drive, operation);
    const std::string* name = matching(drive, place.fileName);
    if (name == nullptr) raiseFileError(ErrorCode::fileNotFound, operation);
    // Reads come from a copy, so replacing the file or removing its drive does not disturb a read
    // under way.
    reading_ = drive.at(*name);
    readAt_ = 0;
    mode_ = Mode::reading;
    ++opens_;
}

bool MemoryFileSystem::atEnd() {
    // The mode is checked before the requested failures, so a call on a channel not open for
    // reading uses none of them up.
    if (mode_ != Mode::reading) raiseFileError(ErrorCode::badFileNumber, FileOperation::atEnd);
    failIfAsked(FileOperation::atEnd);
    return readAt_ >= reading_.size();
}

char MemoryFileSystem::readCharacter() {
    if (mode_ != Mode::reading)
        raiseFileError(ErrorCode::badFileNumber, FileOperation::readCharacter);
    failIfAsked(FileOperation::readCharacter);
    if (readAt_ >= reading_.size())
        raiseFileError(ErrorCode::inputPastEnd, FileOperation::readCharacter);
    // Reached only when a character is handed out; failed reads are not counted.
    ++charactersRead_;
    return reading_[readAt_++];
}

void MemoryFileSystem::createForWriting(std::string_view fileSpec) {
    closeAll();
    constexpr FileOperation operation = FileOperation::createForWriting;
    failIfAsked(operation);
    const PickFilePlace place = placeOfPickFile(fileSpec, operation);
    const Drive& drive = driveOf(place.drive, operation);
    const std::string* existing = matching(drive, place.fileName);
    targetDrive_ = place.drive;
    // Keeping the stored spelling makes close() replace that entry rather than add a second one
    // under another spelling. The drive itself is not changed yet.
    targetName_ = existing != nullptr ? *existing : place.fileName;
    written_.clear();
    mode_ = Mode::writing;
    ++opens_;
}

void MemoryFileSystem::write(std::string_view characters) {
    if (mode_ != Mode::writing) raiseFileError(ErrorCode::badFileNumber, FileOperation::write);
    failIfAsked(FileOperation::write);
    written_ += characters;
}

void MemoryFileSystem::close() {
    // Closing a closed channel does nothing and leaves a requested close failure pending.
    if (mode_ == Mode::closed) return;
    // A failure here comes before the store below, so the old file survives and the written text
    // is dropped.
    failIfAsked(FileOperation::close);
    if (mode_ == Mode::writing) {
        // The drive is found anew because removeDrive may have run since the create; indexing the
        // map instead would bring the drive back.
        const auto drive = drives_.find(targetDrive_);
        // The drive was taken away while the file was written, as a disk taken out would be.
        if (drive == drives_.end()) {
            closeAll();
            raiseFileError(ErrorCode::driveNotReady, FileOperation::close);
        }
        drive->second[targetName_] = written_;
    }
    mode_ = Mode::closed;
}

// Drops written text without storing it, which is how a failed write or close abandons the new
// file. readAt_ can stay, as openForReading resets it.
void MemoryFileSystem::closeAll() noexcept {
    mode_ = Mode::closed;
    written_.clear();
    reading_.clear();
}

}  // namespace quentaro::testing
