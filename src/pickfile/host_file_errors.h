// How the host's failures (errno values) become the program's disk error codes, depending on the
// stage of the file operation that failed.
#pragma once

#include <cstdint>

#include "state/program_error.h"

namespace quentaro {

enum class HostStage : std::int16_t {
    directory,  // finding or listing the drive's directory
    opening,    // opening the file to be read
    reading,
    creating,  // creating the file to be written
    writing,   // writing, flushing, closing and putting the file in place
};

// Each listed failure has its code; every other failure is a disk media error (72).
ErrorCode hostErrorCode(int error, HostStage stage);

}  // namespace quentaro
