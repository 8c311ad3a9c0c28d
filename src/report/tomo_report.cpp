// The tomogram's report. Positions go out with every digit to the millimetre (a line may be in
// UTM coordinates); velocities, times and figures of the fit with the seven significant digits
// of the other reports.
#include "report/tomo_report.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "exchange/position_text.h"
#include "report/report_numbers.h"

namespace quentaro {
namespace {

using Json = nlohmann::ordered_json;

// Going through the text and back leaves a JSON number, not a string, already rounded as
// positionText writes it. A float would not do here: near 4,600,000 m its steps are 0.5 m.
Json jsonPosition(double value) {
    return Json(std::stod(positionText(value)));
}

// JSON has no infinity or NaN, so such a value becomes null.
Json jsonValue(double value) {
    return std::isfinite(value) ? Json(jsonNumber(static_cast<float>(value))) : Json(nullptr);
}

// A column is in the model from its firstRow down to the last row: with 20 rows and a firstRow of
// 3 it adds 17 cells, and a firstRow equal to rows adds none.
std::size_t cellsInModel(const TomoGrid& grid) {
    std::size_t count = 0;
    for (int column = 0; column < grid.columns; ++column)
        count += static_cast<std::size_t>(grid.rows - grid.firstRow[column]);
    return count;
}

struct CoveredRange {
    std::size_t cells = 0;
    // Starts at infinity, and fastest at 0, so that the first cell counted replaces both. While
    // cells is 0 the two are not velocities.
    double slowest = std::numeric_limits<double>::infinity();
    double fastest = 0.0;
};

CoveredRange coveredRange(const TomoGrid& grid, const Tomogram& tomogram) {
    CoveredRange range;
    for (std::size_t cell = 0; cell < grid.cellCount(); ++cell) {
        // The negated test skips a NaN coverage too; the test on slowness keeps zero and negative
        // divisors out of the lines below.
        if (!(tomogram.coverage[cell] > 0.0) || tomogram.slowness[cell] <= 0.0) continue;
        ++range.cells;
        // Velocity is the reciprocal of slowness: cells of 0.0005 and 0.002 s/m give 2000 and 500
        // m/s, so the largest slowness sets the slowest end.
        range.slowest = std::min(range.slowest, 1.0 / tomogram.slowness[cell]);
        range.fastest = std::max(range.fastest, 1.0 / tomogram.slowness[cell]);
    }
    return range;
}

std::string summaryText(const TomoGrid& grid, const std::vector<TomoPick>& picks,
                        const Tomogram& tomogram, const TomoRunDescription& run) {
    std::string text = "Tomogram of " + run.picksFile + ": " + picksText(picks.size()) + " of " +
                       std::to_string(run.shots) + " shots at " + std::to_string(run.geophones) +
                       " geophones\n";
    text += "Grid: " + std::to_string(grid.columns) + " x " + std::to_string(grid.rows) +
            " cells of " + sentenceNumber(grid.cell, 3) + " m, " +
            std::to_string(cellsInModel(grid)) + " under the surface, " +
            sentenceNumber(run.depth, 1) + " m deep\n";
    text += "Start: " + run.start + "\n";
    text += "Errors: " + std::to_string(run.ownErrors) + " picks with their own, the others " +
            sentenceNumber(run.errorMs, 2) + " ms + " + sentenceNumber(100.0 * run.errorShare, 1) +
            " %\n\n";
    text += "Iteration  Chi-squared  RMS (ms)\n";
    // The widths 9, 13 and 10 are those of the headings, each with the two spaces before it, so
    // the heading line and these numbers must change together.
    for (std::size_t k = 0; k < tomogram.iterations.size(); ++k)
        text += padded(std::to_string(k), 9) + columnText(tomogram.iterations[k].chi2, 13, 3) +
                columnText(tomogram.iterations[k].rmsMs, 10, 3) + "\n";
    text += "\nStopped: " + stopWords(tomogram.stop) + "\n";
    const CoveredRange range = coveredRange(grid, tomogram);
    // Without a covered cell the range still runs from infinity to 0, so the sentence is left out.
    if (range.cells > 0)
        text += "Velocities of the " + std::to_string(range.cells) +
                " cells with rays: " + sentenceNumber(range.slowest, 0) + " to " +
                sentenceNumber(range.fastest, 0) + " m/s\n";
    return text;
}

Json optionsJson(const TomoRunDescription& run, double cell) {
    const TomoSettings& s = run.settings;
    return Json{{"cell", jsonValue(cell)},
                {"depth", jsonValue(run.depth)},
                {"lambda", jsonValue(s.lambda)},
                {"z_weight", jsonValue(s.zWeight)},
                {"error_ms", jsonValue(run.errorMs)},
                {"error_share", jsonValue(run.errorShare)},
                {"min_velocity", jsonValue(s.minVelocity)},
                {"max_velocity", jsonValue(s.maxVelocity)},
                {"max_iterations", s.maxIterations},
                {"threads", s.threads},
                {"start", run.start}};
}

// Picks and computed times are paired by index alone, so computedS needs a time for each pick, in
// the order of picks.
Json residualsJson(const std::vector<TomoPick>& picks, const Tomogram& tomogram) {
    Json residuals = Json::array();
    for (std::size_t k = 0; k < picks.size(); ++k) {
        // Seconds become milliseconds: 0.0125 s observed and 0.012 s computed give 12.5, 12 and a
        // residual of 0.5, positive where the pick is later than the model. The difference is
        // taken in double before rounding, so its last digit can differ from that of the printed
        // times.
        const double observed = 1000.0 * picks[k].timeS;
        const double computed = 1000.0 * tomogram.computedS[k];
        residuals.push_back({{"shot", jsonPosition(picks[k].shotAt.x)},
                             {"geophone", jsonPosition(picks[k].geophoneAt.x)},
                             {"observed_ms", jsonValue(observed)},
                             {"computed_ms", jsonValue(computed)},
                             {"residual_ms", jsonValue(observed - computed)},
                             {"error_ms", jsonValue(1000.0 * picks[k].errorS)}});
    }
    return residuals;
}

std::string summaryJson(const TomoGrid& grid, const std::vector<TomoPick>& picks,
                        const Tomogram& tomogram, const TomoRunDescription& run) {
    Json iterations = Json::array();
    for (const TomoIteration& it : tomogram.iterations)
        iterations.push_back({{"chi2", jsonValue(it.chi2)}, {"rms_ms", jsonValue(it.rmsMs)}});
    // The history must hold at least one entry: back() needs one, and size() - 1 below would wrap
    // round on none. Entry 0 is not counted as an iteration, so 6 entries are reported as 5.
    const TomoIteration& last = tomogram.iterations.back();
    const Json json{{"picks_file", run.picksFile},
                    {"picks", picks.size()},
                    {"shots", run.shots},
                    {"geophones", run.geophones},
                    {"cells", cellsInModel(grid)},
                    {"covered_cells", coveredRange(grid, tomogram).cells},
                    {"columns", grid.columns},
                    {"rows", grid.rows},
                    {"iterations", tomogram.iterations.size() - 1},
                    {"chi2", jsonValue(last.chi2)},
                    {"rms_ms", jsonValue(last.rmsMs)},
                    {"stopped", stopWords(tomogram.stop)},
                    {"history", iterations},
                    {"options", optionsJson(run, grid.cell)},
                    {"residuals", residualsJson(picks, tomogram)}};
    return json.dump(2) + "\n";
}

}  // namespace

// The words go into the text summary and into the JSON field "stopped" alike, so a new wording
// changes both outputs. A value outside the enumerators gives an empty string.
std::string stopWords(TomoStop stop) {
    switch (stop) {
        case TomoStop::fitted:
            return "the chi-squared reached 1";
        case TomoStop::noMoreFall:
            return "the chi-squared fell no more";
        case TomoStop::iterationLimit:
            return "the iteration limit";
    }
    return {};
}

std::string tomogramCsv(const TomoGrid& grid, const Tomogram& tomogram) {
    std::string text = "x,z,depth,velocity,coverage\n";
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            // Cells outside the model get no row, so the table can be shorter than rows times
            // columns and a line's number does not give its cell.
            if (!grid.inModel(row, column)) continue;
            const std::size_t cell = grid.cellAt(row, column);
            const double z = grid.centreZ(row);
            text += positionText(grid.centreX(column)) + "," + positionText(z) + "," +
                    positionText(depthBelowSurface(grid, column, z)) + "," +
                    csvNumber(static_cast<float>(1.0 / tomogram.slowness[cell])) + "," +
                    csvNumber(static_cast<float>(tomogram.coverage[cell])) + "\n";
        }
    return text;
}

// The CSV form uses only the grid and the tomogram; picks and run matter to the other two. The
// JSON form also needs a history that is not empty.
std::string tomoReportText(const TomoGrid& grid, const std::vector<TomoPick>& picks,
                           const Tomogram& tomogram, const TomoRunDescription& run,
                           ReportFormat format) {
    switch (format) {
        case ReportFormat::text:
            return summaryText(grid, picks, tomogram, run);
        case ReportFormat::csv:
            return tomogramCsv(grid, tomogram);
        case ReportFormat::json:
            return summaryJson(grid, picks, tomogram, run);
    }
    return {};
}

// timesS holds seconds, one for each pick in the same order; 0.0125 goes out as 12.5. Starting
// from an explicit array makes an empty pick list give [] and not null.
std::string pickTimesJson(const std::vector<TomoPick>& picks, const std::vector<double>& timesS) {
    Json times = Json::array();
    for (std::size_t k = 0; k < picks.size(); ++k)
        times.push_back({{"shot", jsonPosition(picks[k].shotAt.x)},
                         {"geophone", jsonPosition(picks[k].geophoneAt.x)},
                         {"time_ms", jsonValue(1000.0 * timesS[k])}});
    return Json{{"times", times}}.dump(2) + "\n";
}

}  // namespace quentaro
