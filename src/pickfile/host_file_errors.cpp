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

constexpr std::array<HostErrorRow, 14> hostErrorTable{{
    {ENOENT, HostStage::directory, ErrorCode::driveNotReady},
    {ENOTDIR, HostStage::directory, ErrorCode::driveNotReady},
    {ENOENT, HostStage::opening, ErrorCode::fileNotFound},
    {ENOTDIR, HostStage::opening, ErrorCode::driveNotReady},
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
