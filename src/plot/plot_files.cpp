// Plot file names are claimed with O_CREAT | O_EXCL, so a file that appeared since the last
// plot, or one made by another run at the same moment, is skipped and never overwritten.
#include "plot/plot_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "console/shown_input.h"
#include "plot/plot_png.h"

namespace quentaro {
namespace {

// More plots than this in one directory means something else is wrong; give up rather than
// probe for ever.
constexpr int lastPlotNumber = 99999;

// 0 when all of it was written and the file closed, else the error of the first failure (EIO
// for a writer that failed without one).
int writeAndClose(int descriptor, const NumberedPlotFiles::Writer& write) {
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        return error;
    }
    errno = 0;
    const bool written = write(file);
    const int writeError = errno;
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return 0;
    if (!written && writeError != 0) return writeError;
    return errno != 0 ? errno : EIO;
}

}  // namespace

bool writeWholeFile(std::FILE* file, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
           std::fflush(file) == 0 && std::ferror(file) == 0;
}

// One pass over the directory instead of one failed open per existing plot: a folder of
// thousands of plots costs the first save no more than an empty one.
void NumberedPlotFiles::readTakenNumbers() {
    readDirectory_ = true;
    taken_.assign(lastPlotNumber + 1, false);
    DIR* directory = opendir(directory_.c_str());
    if (directory == nullptr) return;
    while (const dirent* entry = readdir(directory)) {
        const std::string_view name = entry->d_name;
        constexpr std::string_view prefix = "plot-";
        if (!name.starts_with(prefix)) continue;
        int number = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, error] = std::from_chars(digits, name.data() + name.size(), number);
        if (error != std::errc{} || number < 1 || number > lastPlotNumber) continue;
        // Only the very name this number is saved under: "plot-1.png" is not plot 1.
        if (fileName(number) == name) taken_[static_cast<std::size_t>(number)] = true;
    }
    closedir(directory);
}

std::optional<std::string> checkPlotDirectory(const std::string& directory) {
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0)
        return "plot directory '" + directory + "' does not exist";
    if (!S_ISDIR(status.st_mode)) return "'" + shownInput(directory) + "' is not a directory";
    // access() says yes to root on a read-only directory; creating a file is the real test.
    const std::string probe = directory + "/.quentaro-probe-" + std::to_string(getpid());
    const int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (descriptor < 0)
        return "plot directory '" + directory + "' cannot be written: " + std::strerror(errno);
    close(descriptor);
    unlink(probe.c_str());
    return std::nullopt;
}

std::string NumberedPlotFiles::fileName(int number) const {
    char name[32];
    std::snprintf(name, sizeof name, "plot-%03d.", number);
    return name + extension_;
}

std::string NumberedPlotFiles::path(int number) const {
    return directory_ + "/" + fileName(number);
}

bool NumberedPlotFiles::save(const Writer& write) {
    if (!readDirectory_) readTakenNumbers();
    for (; nextNumber_ <= lastPlotNumber; ++nextNumber_) {
        // A file made since the directory was read is still found by O_EXCL below.
        if (taken_[static_cast<std::size_t>(nextNumber_)]) continue;
        const std::string claimed = path(nextNumber_);
        const int descriptor = open(claimed.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            return fail(claimed, std::strerror(errno));
        }
        if (const int error = writeAndClose(descriptor, write); error != 0) {
            unlink(claimed.c_str());
            return fail(claimed, std::strerror(error));
        }
        lastSaved_ = claimed;
        ++nextNumber_;
        return true;
    }
    return fail(path(lastPlotNumber),
                "every number up to " + std::to_string(lastPlotNumber) + " is taken");
}

bool NumberedPlotFiles::fail(const std::string& file, const std::string& reason) {
    failure_ = {file, reason};
    return false;
}

bool PlotFiles::save(const GraphicsScreen& screen) {
    return files_.save([&screen](std::FILE* file) { return writePlotPng(screen, file); });
}

}  // namespace quentaro
