// The tomogram as a report: the grid as a CSV table of every cell (x, z, depth, velocity,
// coverage), a text summary for people, a JSON summary with every pick's residual and the
// run's options; and the times of a given grid at every pick, as JSON.
#pragma once

#include <string>
#include <vector>

#include "report/report_format.h"
#include "tomo/tomo_inversion.h"

namespace quentaro {

// What the run was asked and started from, repeated in the report.
struct TomoRunDescription {
    std::string picksFile;
    std::size_t shots = 0;
    std::size_t geophones = 0;
    std::string start;  // the start model in words
    double depth = 0.0;
    double errorMs = 0.0;  // the error of a pick without its own: errorMs + errorShare * t
    double errorShare = 0.0;
    std::size_t ownErrors = 0;  // picks with their own error from the file
    TomoSettings settings;
};

// One row per cell of the model, from the top row down, each row from the left.
std::string tomogramCsv(const TomoGrid& grid, const Tomogram& tomogram);

// Text or JSON (CSV is the grid's table).
std::string tomoReportText(const TomoGrid& grid, const std::vector<TomoPick>& picks,
                           const Tomogram& tomogram, const TomoRunDescription& run,
                           ReportFormat format);

// {"times": [{"shot", "geophone", "time_ms"}, ...]}: positions in metres.
std::string pickTimesJson(const std::vector<TomoPick>& picks, const std::vector<double>& timesS);

// The stop in words: "the chi-squared reached 1".
std::string stopWords(TomoStop stop);

}  // namespace quentaro
