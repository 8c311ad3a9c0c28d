// What `quentaro tomo` is asked on its command line, and its table of options: the outputs, the
// grid, the inversion's settings, the start and comparison models and the times of a grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/tomo_line.h"
#include "report/report_format.h"
#include "tomo/tomo_inversion.h"

namespace quentaro {

struct TomoRequest {
    std::string picksPath;
    std::optional<std::string> outputPath;  // the grid table
    ReportFormat format = ReportFormat::text;
    std::optional<std::string> plotPath;
    std::optional<std::string> timesPlotPath;
    bool plotRays = false;
    TomoLineRequest line;
    TomoSettings settings;
    std::optional<std::string> startPath;
    std::optional<std::string> comparePath;
    bool compareDepths = false;
    std::optional<std::string> timesOfPath;
    bool help = false;
};

// The request, or the first problem of the command line in words (without the program's name).
std::string readTomoRequest(const std::vector<std::string>& arguments, TomoRequest& request);

// The option lines of --help.
std::string tomoOptionHelp();

// The threads a run takes unless told: the machine's, at most 8.
int defaultThreads();

}  // namespace quentaro
