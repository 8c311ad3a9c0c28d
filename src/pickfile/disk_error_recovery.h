// The recovery from the disk errors that the user can mend: a message, the file closed, and the
// pick file step that starts again.
#pragma once

#include "console/console.h"
#include "exchange/file_system.h"
#include "state/program_error.h"
#include "state/program_state.h"

namespace quentaro {

// True for the disk errors (52, 53, 61, 67, 70, 71, 72) and for a file cut short within its
// last row (62).
bool isRecoverableDiskError(ErrorCode code);
// Shows the code's message on row 21, closes the file and tells which step starts again;
// `lastOperation` is the pick file step that was running when the error came.
PickFileOperation recoverDiskError(Console& console, PickFileSystem& files,
                                   PickFileOperation lastOperation, ErrorCode code);

}  // namespace quentaro
