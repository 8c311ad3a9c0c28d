// The same-file rule, by device and inode, so that links are seen through, and its words.
#include "host/output_files.h"

#include <sys/stat.h>

#include "text/shown_input.h"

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

std::optional<std::string> overwriteRefusal(const std::string& output,
                                            const std::vector<std::string>& inputs) {
    const auto input = inputWrittenOver(output, inputs);
    if (!input) return std::nullopt;
    return "will not write over the input '" + shownInput(*input) + "'";
}

}  // namespace quentaro
