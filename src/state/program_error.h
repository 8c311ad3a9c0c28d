// The program's errors: a numeric code and the place where it arose. An error is thrown as a
// ProgramError from the operation that fails and caught by the main loop, which hands it to the
// one error trap; nothing resumes the operation that raised it.
#pragma once

#include <cstdint>

namespace quentaro {

enum class ErrorCode : std::int16_t {
    overflow = 6,
    divisionByZero = 11,
    badFileNumber = 52,
    fileNotFound = 53,
    diskFull = 61,
    inputPastEnd = 62,
    badFileSpecOrFullDisk = 67,
    writeProtected = 70,
    driveNotReady = 71,
    diskMediaError = 72,
};

// Numbers shown after "on line" in the general error stop; each names the step that failed.
enum class ErrorLocation : std::int16_t {
    rayGeometry = 5100,
    travelTimes = 5200,
    plotMapping = 6100,
    axes = 6200,
    modelDisplay = 6300,
    loadPickFile = 3210,
    readPickNumber = 3220,
    savePickFile = 3230,
    closePickFile = 3240,
};

struct ProgramError {
    ErrorCode code;
    ErrorLocation location;
};

[[noreturn]] inline void raiseError(ErrorCode code, ErrorLocation location) {
    throw ProgramError{code, location};
}

}  // namespace quentaro
