// The disk errors that the user can mend: each has its message for row 21 and the step that
// starts again. The table is searched in its order.
#include "pickfile/disk_error_recovery.h"

#include <array>
#include <string_view>

#include "pickfile/pick_file_name.h"
#include "pickfile/pick_file_steps.h"

namespace quentaro {
namespace {

enum class Restart : std::int16_t { pickLoading, pickSaving, stepInProgress };

struct DiskErrorRow {
    ErrorCode code;
    std::string_view message;
    Restart restart;
};

constexpr std::array<DiskErrorRow, 8> diskErrorTable{{
    {ErrorCode::fileNotFound, "File was not found, try again.", Restart::pickLoading},
    {ErrorCode::badFileNumber, "Bad file #. Please correct and try again.",
     Restart::stepInProgress},
    {ErrorCode::badFileSpecOrFullDisk,
     "Invalid filespec or full disk. If filespec is okay, try new formatted disk.",
     Restart::pickSaving},
    {ErrorCode::diskFull, "Disk full. Try new formatted disk.", Restart::pickSaving},
    // A file that may not be read refuses a load with this code too, so the step that failed
    // is the one that starts again.
    {ErrorCode::writeProtected, "Disk is Write Protected. Please correct and try again.",
     Restart::stepInProgress},
    {ErrorCode::driveNotReady,
     "Disk drive door is open or no disk in drive. Please correct and try again.",
     Restart::stepInProgress},
    {ErrorCode::diskMediaError, "Disk Media Error. Try new formatted disk.",
     Restart::stepInProgress},
    // A file cut short within its last row is a file the user can replace, not a reason to end
    // the run and lose what was entered.
    {ErrorCode::inputPastEnd, "File is incomplete, try another file.", Restart::pickLoading},
}};

const DiskErrorRow* rowOf(ErrorCode code) {
    for (const DiskErrorRow& row : diskErrorTable)
        if (row.code == code) return &row;
    return nullptr;
}

constexpr std::int16_t messageRow = pickFileMessageRow;

}  // namespace

bool isRecoverableDiskError(ErrorCode code) {
    return rowOf(code) != nullptr;
}

PickFileOperation recoverDiskError(Console& console, PickFileSystem& files,
                                   PickFileOperation lastOperation, ErrorCode code) {
    const DiskErrorRow* row = rowOf(code);
    if (row == nullptr) return lastOperation;
    console.setCursor(messageRow, 1);
    console.setColour(reverseColours);
    console.printText(row->message, LineEnd::yes);
    console.setColour(normalColours);
    showGoBackHint(console);
    closeAllFiles(files);
    switch (row->restart) {
        case Restart::pickLoading:
            return PickFileOperation::load;
        case Restart::pickSaving:
            return PickFileOperation::save;
        case Restart::stepInProgress:
            break;
    }
    return lastOperation;
}

}  // namespace quentaro
