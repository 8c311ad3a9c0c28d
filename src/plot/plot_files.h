// The plot files of a run: every model display saved as the next free plot-NNN file of one
// directory, never overwriting a file; the PNG pictures here, other forms through the same
// numbering.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/graphics_screen.h"

namespace quentaro {

// Why plots cannot be saved in the directory (it does not exist, is no directory, or no file
// can be created in it), or nothing when they can. Checked once at start-up.
std::optional<std::string> checkPlotDirectory(const std::string& directory);

// Writes all of `bytes` to an open file and flushes it; false when any of it did not reach the
// file.
bool writeWholeFile(std::FILE* file, std::string_view bytes);

// A plot file that could not be written, and the reason, as the system gives it.
struct PlotFileFailure {
    std::string path;
    std::string reason;
};

// One line for each plot that could not be written: "quentaro: cannot write plot file 'PATH':
// REASON".
std::string unwrittenPlotsReport(const std::vector<PlotFileFailure>& failures);

// plot-NNN.<extension> files in one directory, NNN counted on from the last number used.
class NumberedPlotFiles {
  public:
    using Writer = std::function<bool(std::FILE*)>;

    NumberedPlotFiles(std::string directory, std::string extension)
        : directory_(std::move(directory)), extension_(std::move(extension)) {}

    // Creates the file of the first number from the last one used on that does not name an
    // existing file (three digits at least) and hands it to `write`, which reports whether all
    // of it was written. Returns false, leaving no file behind, when the file cannot be created
    // or written.
    bool save(const Writer& write);

    // The path of the file saved last, empty before the first.
    const std::string& lastSaved() const { return lastSaved_; }
    // Why the last save that returned false failed.
    const PlotFileFailure& failure() const { return failure_; }

  private:
    std::string fileName(int number) const;
    std::string path(int number) const;
    bool fail(const std::string& file, const std::string& reason);
    void readTakenNumbers();

    std::string directory_;
    std::string extension_;
    int nextNumber_ = 1;
    std::string lastSaved_;
    PlotFileFailure failure_;
    bool readDirectory_ = false;
    std::vector<bool> taken_;  // by number: named by a file when the directory was read
};

class PlotFiles {
  public:
    explicit PlotFiles(std::string directory) : files_(std::move(directory), "png") {}

    // Writes the screen to plot-NNN.png, the next free number. Returns false, leaving no file
    // behind, when the plot cannot be written; the run goes on without it.
    bool save(const GraphicsScreen& screen);

    // The path of the plot saved last, empty before the first.
    const std::string& lastSaved() const { return files_.lastSaved(); }
    const PlotFileFailure& failure() const { return files_.failure(); }

  private:
    NumberedPlotFiles files_;
};

}  // namespace quentaro
