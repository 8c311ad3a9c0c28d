// mkdir -p on POSIX calls, so that every failure has the system's reason.
#include "host/directories.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quentaro {
namespace {

// 0 when `path` is a directory now, else the errno (ENOTDIR for something else there).
int makeOne(const std::filesystem::path& path, bool& made) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    if (path.has_parent_path() && path.parent_path() != path)
        if (const int error = makeOne(path.parent_path(), made); error != 0) return error;
    if (::mkdir(path.c_str(), 0777) == 0) {
        made = true;
        return 0;
    }
    // Another process may have made it meanwhile.
    if (errno == EEXIST && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return 0;
    return errno;
}

}  // namespace

MadeDirectory makeDirectories(const std::filesystem::path& path) {
    MadeDirectory result;
    if (const int error = makeOne(path, result.made); error != 0)
        result.problem = std::strerror(error);
    return result;
}

}  // namespace quentaro
