// The table from errno values to disk error codes.
#include "pickfile/host_file_errors.h"

#include <array>
#include <cerrno>

namespace quentaro {
namespace {

struct HostErrorRow {
    int error;
    HostStage stage;
    ErrorCode code;
};

// A refused access (a file or a directory that may not be read) is the refusal the program
// knows, code 70, whatever the stage: the user must mend the permission or choose another file.
constexpr std::array<HostErrorRow, 18> hostErrorTable{{
    {ENOENT, HostStage::directory, ErrorCode::driveNotReady},
    {ENOTDIR, HostStage::directory, ErrorCode::driveNotReady},
    {EACCES, HostStage::directory, ErrorCode::writeProtected},
    {EPERM, HostStage::directory, ErrorCode::writeProtected},
    {ENOENT, HostStage::opening, ErrorCode::fileNotFound},
    {ENOTDIR, HostStage::opening, ErrorCode::driveNotReady},
    {EACCES, HostStage::opening, ErrorCode::writeProtected},
    {EPERM, HostStage::opening, ErrorCode::writeProtected},
    {ENOENT, HostStage::creating, ErrorCode::driveNotReady},
    {ENOTDIR, HostStage::creating, ErrorCode::driveNotReady},
    {EROFS, HostStage::creating, ErrorCode::writeProtected},
    {EACCES, HostStage::creating, ErrorCode::writeProtected},
    {EPERM, HostStage::creating, ErrorCode::writeProtected},
    {ENOSPC, HostStage::creating, ErrorCode::badFileSpecOrFullDisk},
    {EDQUOT, HostStage::creating, ErrorCode::badFileSpecOrFullDisk},
    {ENOSPC, HostStage::writing, ErrorCode::diskFull},
    {EDQUOT, HostStage::writing, ErrorCode::diskFull},
    {ENOENT, HostStage::writing, ErrorCode::driveNotReady},
}};

}  // namespace

ErrorCode hostErrorCode(int error, HostStage stage) {
    if (error == ENAMETOOLONG) return ErrorCode::badFileNumber;
    for (const HostErrorRow& row : hostErrorTable)
        if (row.error == error && row.stage == stage) return row.code;
    return ErrorCode::diskMediaError;
}

}  // namespace quentaro
