// Plot file names are claimed with O_CREAT | O_EXCL, so a file that appeared since the last
// plot, or one made by another run at the same moment, is skipped and never overwritten.
#include "plot/plot_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

std::optional<std::string> checkPlotDirectory(const std::string& directory) {
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0)
        return "plot directory '" + directory + "' does not exist";
    if (!S_ISDIR(status.st_mode)) return "'" + directory + "' is not a directory";
    // access() says yes to root on a read-only directory; creating a file is the real test.
    const std::string probe = directory + "/.quentaro-probe-" + std::to_string(getpid());
    const int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (descriptor < 0)
        return "plot directory '" + directory + "' cannot be written: " + std::strerror(errno);
    close(descriptor);
    unlink(probe.c_str());
    return std::nullopt;
}

std::string NumberedPlotFiles::path(int number) const {
    char name[32];
    std::snprintf(name, sizeof name, "plot-%03d.", number);
    return directory_ + "/" + name + extension_;
}

bool NumberedPlotFiles::save(const Writer& write) {
    for (; nextNumber_ <= lastPlotNumber; ++nextNumber_) {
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
