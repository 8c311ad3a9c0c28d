// The same-file rule, by device and inode, so that links are seen through.
#include "host/output_files.h"

#include <sys/stat.h>

namespace quentaro {

std::optional<std::string> inputWrittenOver(const std::string& output,
                                            const std::vector<std::string>& inputs) {
    struct stat written {};
    if (isStandardOutputName(output) || ::stat(output.c_str(), &written) != 0) return std::nullopt;
    for (const std::string& input : inputs) {
        struct stat read {};
        if (::stat(input.c_str(), &read) == 0 && read.st_dev == written.st_dev &&
            read.st_ino == written.st_ino)
            return input;
    }
    return std::nullopt;
}

}  // namespace quentaro
