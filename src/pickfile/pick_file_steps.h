// The load and save steps of the main line, the closing of the pick file channel, and the
// recovery from the disk errors that the user can mend.
#pragma once

#include "flow/session.h"
#include "state/program_error.h"

namespace quentaro {

// How a load or save step ended: its file read or written, or the dialogue left by ESC before
// any file was opened.
enum class PickFileStepEnd { done, goBack };

// Asks for the file and reads up to 24 rows into the pick table; the table is not cleared.
PickFileStepEnd loadPickFile(Session& session);
// Asks for the file and writes rows 1 to `pickCount`; an earlier file of that name is replaced
// only once the new one is complete.
PickFileStepEnd savePickFile(Session& session);
// Closes the pick file if one is open, abandoning a file being written; never fails.
void closeAllFiles(Session& session);

// True for the disk errors (52, 53, 61, 67, 70, 71, 72) and for a file cut short within its
// last row (62).
bool isRecoverableDiskError(ErrorCode code);
// Shows the code's message on row 21, closes the file and tells which step starts again.
PickFileOperation recoverDiskError(Session& session, ErrorCode code);

}  // namespace quentaro
