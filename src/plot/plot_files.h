// The plot files of a run: every model display saved as the next free plot-NNN.png of one
// directory, never overwriting a file.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "console/graphics_screen.h"

namespace quentaro {

// Why plots cannot be saved in the directory (it does not exist, is no directory, or no file
// can be created in it), or nothing when they can. Checked once at start-up.
std::optional<std::string> checkPlotDirectory(const std::string& directory);

class PlotFiles {
  public:
    explicit PlotFiles(std::string directory) : directory_(std::move(directory)) {}

    // Writes the screen to plot-NNN.png, NNN the first number from the last one used on that
    // does not name an existing file (three digits at least). Returns false, leaving no file
    // behind, when the plot cannot be written; the run goes on without it.
    bool save(const GraphicsScreen& screen);

    // The path of the plot saved last, empty before the first.
    const std::string& lastSaved() const { return lastSaved_; }

  private:
    std::string directory_;
    int nextNumber_ = 1;
    std::string lastSaved_;
};

}  // namespace quentaro
