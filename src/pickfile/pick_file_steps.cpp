// Placeholder steps until the pick file reader and writer land: nothing is opened, so there is
// nothing to close and no disk error to recover from.
#include "pickfile/pick_file_steps.h"

namespace quentaro {

void loadPickFile(Session&) {}
void savePickFile(Session&) {}
void closeAllFiles(Session&) {}
bool isRecoverableDiskError(ErrorCode) { return false; }
PickFileOperation recoverDiskError(Session& session, ErrorCode) {
    return session.state.pickFileOperation;
}

}  // namespace quentaro
