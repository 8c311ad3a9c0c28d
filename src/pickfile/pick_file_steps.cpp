// The load and save steps: the name dialogue, then one file through the session's file
// channel. A failure at any file operation leaves the step at once; the disk error recovery
// closes the channel and starts the step again.
#include "pickfile/pick_file_steps.h"

#include <algorithm>

#include "pickfile/file_system.h"
#include "pickfile/pick_file_name.h"
#include "pickfile/pick_time_format.h"

namespace quentaro {

PickFileStepEnd loadPickFile(Session& session) {
    ProgramState& state = session.state;
    if (askPickFileName(session.console, state) == FileNameAnswer::goBack)
        return PickFileStepEnd::goBack;
    state.pickFileOperation = PickFileOperation::load;
    session.files.openForReading(state.pickFileSpec);
    readPickRows(session.files, state.picks);
    session.files.close();
    return PickFileStepEnd::done;
}

PickFileStepEnd savePickFile(Session& session) {
    ProgramState& state = session.state;
    if (askPickFileName(session.console, state) == FileNameAnswer::goBack)
        return PickFileStepEnd::goBack;
    state.pickFileOperation = PickFileOperation::save;
    session.files.createForWriting(state.pickFileSpec);
    const std::int16_t rows = std::min(state.picks.pickCount, maxPickRows);
    for (std::int16_t row = 1; row <= rows; ++row)
        session.files.write(pickLineText(state.picks, row));
    session.files.write(std::string_view(&endOfFileByte, 1));
    session.files.close();
    return PickFileStepEnd::done;
}

void closeAllFiles(Session& session) {
    session.files.closeAll();
}

}  // namespace quentaro
