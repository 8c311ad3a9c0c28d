// The file system as the pick file steps see it: one channel that holds at most one open file,
// opened for reading or created for writing by its drive and name ("B:SITE7.PTF"). Every
// failure is raised as the program's error code, so a test can put any failure at any step.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/program_error.h"

namespace quentaro {

enum class FileOperation : std::int16_t {
    openForReading,
    atEnd,
    readCharacter,
    createForWriting,
    write,
    close,
};

// The place a failure of each operation is reported at; only the general error stop shows it.
constexpr ErrorLocation locationOf(FileOperation operation) {
    switch (operation) {
        case FileOperation::openForReading:
        case FileOperation::atEnd:
            return ErrorLocation::loadPickFile;
        case FileOperation::readCharacter:
            return ErrorLocation::readPickNumber;
        case FileOperation::createForWriting:
        case FileOperation::write:
            return ErrorLocation::savePickFile;
        case FileOperation::close:
            break;
    }
    return ErrorLocation::closePickFile;
}

[[noreturn]] inline void raiseFileError(ErrorCode code, FileOperation operation) {
    raiseError(code, locationOf(operation));
}

class PickFileSystem {
  public:
    virtual ~PickFileSystem() = default;

    // Opens an existing file for reading; its name is matched without regard to case.
    virtual void openForReading(std::string_view fileSpec) = 0;
    // True when no character of the open file is left.
    virtual bool atEnd() = 0;
    // The next character of the open file.
    virtual char readCharacter() = 0;
    // Opens a new file that replaces, once closed, the file of that name (matched without regard
    // to case). Until then any earlier file of that name stays as it was.
    virtual void createForWriting(std::string_view fileSpec) = 0;
    virtual void write(std::string_view characters) = 0;
    // Ends the use of the open file; a file being written takes the place of the old one only
    // now. After a failure here the channel is closed and nothing has been replaced.
    virtual void close() = 0;
    // Closes whatever is open without failing; a file being written is abandoned.
    virtual void closeAll() noexcept = 0;
    virtual bool isOpen() const = 0;
};

}  // namespace quentaro
