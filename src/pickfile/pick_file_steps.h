// The load and save steps of the main line, the closing of the pick file channel, and the
// recovery from the disk errors that the user can mend.
#pragma once

#include "flow/session.h"
#include "state/program_error.h"

namespace quentaro {

// Asks for the file and reads up to 24 rows into the pick table.
void loadPickFile(Session& session);
// Asks for the file and writes rows 1 to `pickCount`.
void savePickFile(Session& session);
// Closes the pick file if one is open; never fails.
void closeAllFiles(Session& session);

// True for the codes that the disk error recovery handles.
bool isRecoverableDiskError(ErrorCode code);
// Shows the code's message on row 21, closes the file and tells which step starts again.
PickFileOperation recoverDiskError(Session& session, ErrorCode code);

}  // namespace quentaro
