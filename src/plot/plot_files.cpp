// Plot files are made whole by the atomic writer and put in place by a link that never
// replaces, so a file that appeared since the last plot, or one made by another run at the same
// moment, is skipped and never overwritten, and a run cut short leaves no part of a plot.
#include "plot/plot_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host/atomic_file.h"
#include "plot/plot_png.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// More plots than this in one directory means something else is wrong; give up rather than
// probe for ever.
constexpr int lastPlotNumber = 99999;

// The bytes the writer gives, in memory, and errno of its failure (EIO for a writer that
// failed without one), 0 when it succeeded.
int bytesOf(const NumberedPlotFiles::Writer& write, std::string& bytes) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    if (file == nullptr) return errno;
    errno = 0;
    const bool written = write(file);
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (buffer != nullptr) bytes.assign(buffer, size);
    std::free(buffer);
    if (written && closed) return 0;
    return writeError != 0 ? writeError : EIO;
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
        return "plot directory '" + shownInput(directory) + "' does not exist";
    if (!S_ISDIR(status.st_mode)) return "'" + shownInput(directory) + "' is not a directory";
    // access() says yes to root on a read-only directory; making a file is the real test, and
    // the atomic writer's file, which has no name where it can, leaves nothing behind.
    AtomicFile probe;
    if (const auto failure = probe.open(directory + "/plot-probe.png", Placing::createOnly))
        return "plot directory '" + shownInput(directory) +
               "' cannot be written: " + reasonOf(*failure);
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
    std::string bytes;
    for (; nextNumber_ <= lastPlotNumber; ++nextNumber_) {
        // A file made since the directory was read is still found by O_EXCL below.
        if (taken_[static_cast<std::size_t>(nextNumber_)]) continue;
        const std::string claimed = path(nextNumber_);
        if (bytes.empty())
            if (const int error = bytesOf(write, bytes); error != 0)
                return fail(claimed, std::strerror(error));
        AtomicFile file;
        auto failure = file.open(claimed, Placing::createOnly);
        if (!failure) failure = file.write(bytes);
        if (!failure) failure = file.commit();
        if (failure && failure->error == EEXIST && failure->stage == WriteStage::placing) continue;
        if (failure) return fail(claimed, reasonOf(*failure));
        lastSaved_ = claimed;
        ++nextNumber_;
        return true;
    }
    return fail(path(lastPlotNumber),
                "every number up to " + std::to_string(lastPlotNumber) + " is taken");
}

std::string unwrittenPlotsReport(const std::vector<PlotFileFailure>& failures) {
    std::string report;
    for (const PlotFileFailure& failure : failures)
        report +=
            "quentaro: cannot write plot file '" + failure.path + "': " + failure.reason + "\n";
    return report;
}

bool NumberedPlotFiles::fail(const std::string& file, const std::string& reason) {
    failure_ = {file, reason};
    return false;
}

bool PlotFiles::save(const GraphicsScreen& screen) {
    return files_.save([&screen](std::FILE* file) { return writePlotPng(screen, file); });
}

}  // namespace quentaro
