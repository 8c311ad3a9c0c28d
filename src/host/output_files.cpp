// The same-file rule, by device and inode, so that links are seen through, and its words.
#include "host/output_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "text/shown_input.h"

namespace quentaro {
namespace {

// What a file to be written is: its device and inode where it is there (through links), else
// its absolute path with every link on the way followed, a link to a file yet to be made too.
std::string fileIdentity(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) == 0)
        return std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino);
    std::error_code error;
    std::filesystem::path place = std::filesystem::absolute(path, error);
    // A bound, as the system's own, on links that lead to one another.
    for (int links = 0; links < 40 && std::filesystem::is_symlink(place, error); ++links) {
        const std::filesystem::path target = std::filesystem::read_symlink(place, error);
        if (error) break;
        place = target.is_absolute() ? target : place.parent_path() / target;
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(place, error);
    return "path:" + (error ? place : resolved).lexically_normal().string();
}

}  // namespace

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

std::optional<std::string> repeatedOutputRefusal(const std::vector<std::string>& outputs) {
    std::vector<std::string> seen;
    for (const std::string& output : outputs) {
        if (isStandardOutputName(output)) continue;
        const std::string identity = fileIdentity(output);
        if (std::find(seen.begin(), seen.end(), identity) != seen.end())
            return "two outputs are the same file '" + shownInput(output) + "'";
        seen.push_back(identity);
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
