// The load and save steps: the name dialogue, then one file through the pick file channel. A
// failure at any file operation leaves the step at once; the disk error recovery closes the channel
// and starts the step again.
#include "pickfile/pick_file_steps.h"

#include <algorithm>

#include "exchange/pick_time_format.h"
#include "pickfile/pick_file_name.h"

namespace quentaro {

PickFileStepEnd loadPickFile(Console& console, PickFileSystem& files, ProgramState& state) {
    if (askPickFileName(console, state) == FileNameAnswer::goBack) return PickFileStepEnd::goBack;
    state.pickFileOperation = PickFileOperation::load;
    files.openForReading(state.pickFileSpec);
    readPickRows(files, state.picks);
    files.close();
    return PickFileStepEnd::done;
}

PickFileStepEnd savePickFile(Console& console, PickFileSystem& files, ProgramState& state) {
    if (askPickFileName(console, state) == FileNameAnswer::goBack) return PickFileStepEnd::goBack;
    state.pickFileOperation = PickFileOperation::save;
    files.createForWriting(state.pickFileSpec);
    const std::int16_t rows = std::min(state.picks.pickCount, maxPickRows);
    for (std::int16_t row = 1; row <= rows; ++row) files.write(pickLineText(state.picks, row));
    files.write(std::string_view(&endOfFileByte, 1));
    files.close();
    return PickFileStepEnd::done;
}

void closeAllFiles(PickFileSystem& files) {
    files.closeAll();
}

}  // namespace quentaro
