// The tomo command: the picks of an .sgt file placed on a grid under its surface, the start
// model, the inversion with its progress on standard error, then the report, the grid table
// and the pictures; or the times of a given grid at every pick.
#include "app/tomo_command.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <iostream>
#include <variant>

#include "app/command_picks.h"
#include "app/command_run.h"
#include "app/figure_output.h"
#include "app/format_option.h"
#include "app/tomo_comparison.h"
#include "app/tomo_options.h"
#include "evaluation/model_evaluation.h"
#include "exchange/grid_table.h"
#include "exchange/model_file_store.h"
#include "exchange/pick_source.h"
#include "figures/tomo_times_figure.h"
#include "figures/tomogram_figure.h"
#include "host/file_faults.h"
#include "report/report_numbers.h"
#include "report/tomo_report.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// The most that is read of a --times-of table: 256 * 1,048,576 = 268,435,456 bytes.
constexpr std::size_t maxGridTableBytes = 256u << 20;

using Row = OptionRow<TomoRequest>;

// The one table behind the parsing and the help. The defaults named in the help are plain words:
// no row sets them, so they have to be kept in step with the values the request starts from and
// with the sizes worked out in tomoLineOf.
const auto tomoOptions = std::array{
    valueRow<&TomoRequest::outputPath>(
        {"output", 'o', "FILE",
         "write the grid to FILE as CSV (x, z, depth, velocity,\ncoverage)"}),
    formatRow<TomoRequest>(),
    plotRow<TomoRequest>("draw the tomogram to FILE (.svg, .png or .pdf)"),
    Row{{"plot-times", '\0', "FILE", "draw the observed and computed times and their\nresiduals"},
        [](TomoRequest& r, const std::string& v) { return takePlotPath(r.timesPlotPath, v); }},
    flagRow<&TomoRequest::plotRays>({"plot-rays", '\0', "", "draw the rays over the tomogram"}),
    Row{{"cell", '\0', "H", "cells of H metres (default a quarter of the geophone\nspacing)"},
        [](TomoRequest& r, const std::string& v) { return takePositive(r.line.cell, "cell", v); }},
    Row{{"depth", '\0', "D",
         "the grid's depth below the lowest sensor (default a\nthird of the line)"},
        [](TomoRequest& r, const std::string& v) {
            return takePositive(r.line.depth, "depth", v);
        }},
    Row{{"lambda", '\0', "L", "the smoothing's strength (default 10)"},
        [](TomoRequest& r, const std::string& v) {
            return takePositive(r.settings.lambda, "lambda", v);
        }},
    Row{{"z-weight", '\0', "W",
         "a vertical change's weight against a horizontal one\n(default 0.15)"},
        [](TomoRequest& r, const std::string& v) {
            return takePositive(r.settings.zWeight, "z-weight", v);
        }},
    Row{{"error", '\0', "ABS_MS:REL",
         "the error of a pick without its own (the .sgt err\ncolumn): ABS_MS + REL * time "
         "(default 0.5:0.01)"},
        takeErrorRule},
    Row{{"velocity-bounds", '\0', "MIN:MAX",
         "keep the velocities within MIN and MAX m/s\n(default 50:9000)"},
        takeVelocityBounds},
    Row{{"iterations", '\0', "N", "at most N Gauss-Newton steps (default 20)"},
        [](TomoRequest& r, const std::string& v) {
            return takeCount(r.settings.maxIterations, "iterations", v, 1);
        }},
    Row{{"threads", '\0', "N", "model the shots on N threads (default the machine's,\nat most 8)"},
        [](TomoRequest& r, const std::string& v) {
            return takeCount(r.settings.threads, "threads", v, 1);
        }},
    valueRow<&TomoRequest::startPath>(
        {"start", '\0', "MODEL",
         "start from the layers of the model file MODEL (default\na velocity gradient fitted "
         "to the picks)"}),
    valueRow<&TomoRequest::comparePath>(
        {"compare", '\0', "MODEL",
         "draw the interfaces of the model file MODEL over the\ntomogram"}),
    flagRow<&TomoRequest::compareDepths>(
        {"compare-depths", '\0', "",
         "draw the delay-time depths of the refractors over the\ntomogram (with the layers of "
         "--compare, or of the fit)"}),
    valueRow<&TomoRequest::timesOfPath>(
        {"times-of", '\0', "GRID",
         "give the times of the grid table GRID at every pick,\nwithout inverting (as JSON)"}),
    helpRow<TomoRequest>(),
};

// Only the number of operands is judged here. Whether the file is an .sgt file is asked in
// readLineFile, and whether an output clashes with an input in outputProblem, both under
// runRequest.
void takeOperands(TomoRequest& request, const std::vector<std::string>& operands) {
    if (operands.size() != 1)
        throw UsageProblem("tomo needs one .sgt file (try quentaro tomo --help)");
    request.picksPath = operands.front();
}

// Each iteration's figures, once the run has taken a second, for a user who watches standard
// error in a terminal; a log or a pipe gets the same text on every run, however fast the
// machine.
class ProgressLine {
  public:
    // The second is counted from the making of this object, so it is made right before the
    // inversion; made earlier, it would count the reading of the files as well.
    ProgressLine(std::ostream& errors, bool watched)
        : errors_(errors), watched_(watched), started_(std::chrono::steady_clock::now()) {}

    void operator()(int iteration, const TomoIteration& figures) {
        // The steady clock does not jump when the system's time is set. Iterations that end within
        // the first second are dropped, not kept for later, so the first line shown may well be
        // that of iteration 3.
        if (!watched_ || std::chrono::steady_clock::now() - started_ < std::chrono::seconds(1))
            return;
        // Iteration 0 carries the figures of the start model, before any step. std::endl flushes,
        // so the line is seen while the next step is still being computed.
        errors_ << "quentaro tomo: "
                << (iteration == 0 ? "start" : "iteration " + std::to_string(iteration))
                << ": chi-squared " << sentenceNumber(figures.chi2, 3) << ", RMS "
                << sentenceNumber(figures.rmsMs, 3) << " ms" << std::endl;
    }

  private:
    // Borrowed: the stream must outlive this object.
    std::ostream& errors_;
    bool watched_;
    std::chrono::steady_clock::time_point started_;
};

// The start of the inversion and the words that name it in the report. Both come from the same
// branch of startModelOf, so the report names the start that was used.
struct StartModel {
    std::vector<double> slowness;
    std::string words;
};

StartModel startModelOf(const TomoRequest& request, const TomoLine& line) {
    if (request.startPath) {
        // The layers are laid between the first and the last geophone of the line, which is why
        // the line must be built before the start model.
        const LayeredStart layers = layersOfModel(readModelFile(*request.startPath), line);
        return {layeredSlowness(line.grid, layers),
                "the " + std::to_string(layers.velocities.size()) + " layers of " +
                    shownInput(*request.startPath)};
    }
    // The fit is given the same velocity bounds as the inversion's settings, so --velocity-bounds
    // acts on the start as well.
    const VelocityGradient gradient = fitVelocityGradient(
        line.picks, {request.settings.minVelocity, request.settings.maxVelocity});
    std::string words = sentenceNumber(gradient.surfaceVelocity, 0) +
                        " m/s at the surface, growing by " + sentenceNumber(gradient.gradient, 1) +
                        " m/s a metre";
    // A finite depth here means that the velocity stops growing there, and the words then name
    // that velocity and depth. Where it is infinite the clause is left out, as the growth has no
    // end to name.
    if (std::isfinite(gradient.heldBelow))
        words += " to " + sentenceNumber(gradientVelocity(gradient, gradient.heldBelow), 0) +
                 " m/s at " + sentenceNumber(gradient.heldBelow, 1) + " m depth";
    return {gradientSlowness(line.grid, gradient), words + " (fitted to the picks)"};
}

SgtContent readLineFile(const std::string& path, std::ostream& notes) {
    // The format is judged first, so a file of another format is refused in words about this
    // command and not with a fault of reading it as .sgt.
    if (pickFormatOf(path) != PickFormat::sgt)
        throw FileError(shownInput(path) + ": tomo reads the shots and geophones of an .sgt file");
    return readNotedSgt(path, notes);
}

void timesOfGrid(const TomoRequest& request, std::ostream& out, std::ostream& errors) {
    std::string text;
    if (const auto fault = readWholeText(*request.timesOfPath, maxGridTableBytes, text))
        throw FileError(*fault);
    const auto table = readGridTable(text);
    // get_if gives null unless the reading ended in a problem. Past this throw the table itself is
    // taken by reference, so `table` has to live as long as `grid`.
    if (const auto* problem = std::get_if<InputProblem>(&table))
        throw FileError(problemText(*request.timesOfPath, *problem));
    const GridTable& grid = std::get<GridTable>(table);
    TomoLineRequest lineRequest = request.line;
    // Must come before tomoLineOf, which sets every shot and geophone on the surface of the grid
    // it is given. With a grid in the request no other is made, so --cell and --depth do not
    // change the cells here.
    lineRequest.grid = grid.grid;
    const TomoLine line =
        tomoLineOf(readLineFile(request.picksPath, errors), lineRequest, request.picksPath, errors);
    const ModelledPicks times =
        modelPicks(line.grid, grid.slowness, line.picks, false, request.settings.threads);
    // Written as JSON whatever --format says. The flush sends the text out before the command
    // returns.
    out << pickTimesJson(line.picks, times.timesS) << std::flush;
}

TomoRunDescription descriptionOf(const TomoRequest& request, const TomoLine& line,
                                 const std::string& start) {
    TomoRunDescription run;
    run.picksFile = shownInput(request.picksPath);
    run.shots = line.shots;
    run.geophones = line.geophones;
    run.start = start;
    // The depth that tomoLineOf settled on, not the request's, which is empty without --depth. For
    // sensors from 0 to 90 m and cells of 1 m it is the larger of 90 / 3 and 4 * 1, so 30 m.
    run.depth = line.depth;
    // The rule for picks without an error of their own: with 0.5:0.01 a pick at 40 ms gets 0.5 +
    // 0.01 * 40 = 0.9 ms. `ownErrors` counts the kept picks that bring their own error and so pass
    // the rule by.
    run.errorMs = request.line.errors.absoluteMs;
    run.errorShare = request.line.errors.share;
    run.ownErrors = line.ownErrors;
    run.settings = request.settings;
    return run;
}

// The order is the point of this function: everything that can be refused from the inputs comes
// first, then the long inversion, then the report, and the files last.
void invertLine(const TomoRequest& request, std::ostream& out, std::ostream& errors) {
    const TomoLine line = tomoLineOf(readLineFile(request.picksPath, errors), request.line,
                                     request.picksPath, errors);
    const StartModel start = startModelOf(request, line);
    // Read before the run, so that a fault of it costs no inversion.
    const std::optional<ModelFile> compared =
        request.comparePath ? std::optional(readModelFile(*request.comparePath)) : std::nullopt;
    // Called for its refusals alone, and the layers are dropped: a model in units other than
    // metres, or without a layer, stops the run here. addComparisons works them out again, but
    // only after the inversion.
    if (compared) layersOfModel(*compared, line);
    // isatty speaks of the process's standard error only, so it counts just where `errors` is that
    // very stream. A caller who passes another stream gets no progress, even when the program runs
    // in a terminal.
    ProgressLine progress(errors, &errors == &std::cerr && isatty(STDERR_FILENO) != 0);
    // std::ref lends the local object instead of a copy; it lives until the inversion has
    // returned.
    const Tomogram tomogram =
        invertPicks(line.grid, line.picks, start.slowness, request.settings, std::ref(progress));
    // The report goes out whole before the files, whose faults must not keep it back.
    out << tomoReportText(line.grid, line.picks, tomogram,
                          descriptionOf(request, line, start.words), request.format)
        << std::flush;
    // The files are written in turn and the first fault ends the run: if the grid cannot be
    // written, no picture is drawn, though the report is already out.
    if (request.outputPath)
        if (const auto fault =
                replaceFileWhole(*request.outputPath, tomogramCsv(line.grid, tomogram)))
            throw FileError(*fault);
    // --plot-rays and --compare-depths act only within this branch. Without --plot, the model of
    // --compare is still read and checked, but not drawn.
    if (request.plotPath) {
        TomogramPicture picture{line.grid, tomogram, line.picks, request.plotRays, {}, {}};
        // Has to run before the picture is written, as it adds the interfaces and depths to it.
        // Depths that are refused end as a warning on `errors`, and the picture is drawn without
        // them.
        addComparisons(picture, request, line, compared, errors);
        writeTomogramFigure(picture, *request.plotPath);
    }
    if (request.timesPlotPath)
        writeTomoTimesFigure(line.picks, tomogram.computedS, *request.timesPlotPath);
}

// The outputs are held against the picks file and one further input at a time, so the check runs
// once for each of the other inputs. Options not given go in as empty optionals, and the first
// refusal found is returned.
std::optional<std::string> outputProblem(const TomoRequest& request) {
    for (const auto& input : {request.startPath, request.comparePath, request.timesOfPath,
                              std::optional<std::string>()})
        if (const auto refusal =
                outputRefusal({request.outputPath, request.plotPath, request.timesPlotPath},
                              request.picksPath, input))
            return refusal;
    return std::nullopt;
}

int runRequest(const TomoRequest& request, const CommandCall& call) {
    // Asked before any file is read or written, so a refused output path costs no inversion and
    // changes nothing on disk.
    if (const auto refusal = outputProblem(request)) throw FileError(*refusal);
    // The two modes part here: --times-of never reaches the inversion, so it writes neither a grid
    // table nor a picture.
    if (request.timesOfPath)
        timesOfGrid(request, call.out, call.errors);
    else
        invertLine(request, call.out, call.errors);
    return 0;
}

}  // namespace

// The option lines follow the table, while the account of the method, the streams and the exit
// statuses is plain text to be kept true by hand.
std::string tomoUsageText() {
    return "Usage: quentaro tomo PICKS [OPTION]...\n"
           "Prints the first-arrival tomogram of every shot and geophone of PICKS (an .sgt\n"
           "file): the velocity of square cells under the line's surface that explains the\n"
           "picks within their errors with the smoothest model, by Gauss-Newton steps on\n"
           "fast-marching times and their rays, from a velocity gradient fitted to the\n"
           "picks or the layers of a model file. With --times-of, the times of a given\n"
           "grid at every pick instead.\n"
           "\n" +
           optionHelp(tomoOptions) +
           "\n"
           "The report goes to standard output; the warnings of reading the picks and the\n"
           "progress of runs over a second, to standard error in a terminal.\n"
           "Exit status: 0 done, 1 picks or a model that give no tomogram, 2 a bad command\n"
           "line or file.\n";
}

int tomoCommand(const CommandCall& call) {
    // The pointer to member names the picks file as this command's input for the shared runner,
    // which is handed the steps as functions and the option table beside them.
    return runCommand(CommandSteps{"tomo", tomoOptions, tomoUsageText, takeOperands, runRequest,
                                   &TomoRequest::picksPath},
                      call);
}

}  // namespace quentaro
