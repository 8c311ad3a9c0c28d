// The pick command: its options, the records read and placed (every one before anything is
// written), the picks made or loaded, the report, then the .sgt file, the picture or the view.
#include "app/pick_command.h"

#include <array>
#include <cmath>
#include <optional>

#include "app/command_line.h"
#include "app/command_run.h"
#include "app/figure_output.h"
#include "app/loaded_picks.h"
#include "app/pick_view.h"
#include "app/shot_options.h"
#include "exchange/input_problem.h"
#include "exchange/pick_source.h"
#include "figures/gather_figure.h"
#include "host/output_files.h"
#include "picking/gather_picker.h"
#include "picking/record_picks_sgt.h"
#include "records/geometry_file.h"
#include "records/record_file.h"
#include "report/pick_report.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Picks first breaks on shot records, or takes them from an earlier .sgt file, then reports,
// saves, draws or shows them. The option setters and takeOperands fill a PickRequest and check
// what can be judged without opening a file. runRequest then refuses clashing paths, has recordsOf
// read and place every record, and has picksOf supply one list of picks for each. The two vectors
// run in parallel, picks[i] belonging to records[i], and every later step relies on that.
struct PickRequest {
    std::vector<std::string> records;
    std::optional<std::string> outputPath;
    std::optional<std::string> plotPath;
    std::optional<std::string> sourcePositions;
    std::optional<std::string> receiverPositions;
    std::optional<std::string> picksPath;
    // In seconds; when empty, no time is imposed on the records as they are read.
    std::optional<double> firstSample;
    BandPass band;
    bool view = false;
    GraphicsRequest graphics = GraphicsRequest::automatic;
    bool help = false;
};

std::string takeFirstSample(PickRequest& request, const std::string& value) {
    // Both ends are allowed, so 10 and -10 pass and 10.5 does not; -0.05 stands for a trace that
    // begins 50 ms before the shot.
    const auto seconds = positionOf(value);
    if (!seconds || std::fabs(*seconds) > 10.0)
        return "--first-sample takes a time in seconds (-10 to 10), not '" + shownInput(value) +
               "'";
    request.firstSample = *seconds;
    return {};
}

std::string takeBand(PickRequest& request, const std::string& value) {
    const auto colon = value.find(':');
    // Without a colon both halves stay empty, and the test below refuses the value.
    const auto low = colon == std::string::npos ? std::nullopt : positionOf(value.substr(0, colon));
    const auto high =
        colon == std::string::npos ? std::nullopt : positionOf(value.substr(colon + 1));
    // A 0 means no corner, so the order is checked only when the high corner is above 0: "0:80",
    // "10:0" and "0:0" pass, "80:10" and "10:10" do not.
    if (!low || !high || *low < 0.0 || *high < 0.0 || (*high > 0.0 && *high <= *low))
        return "--band-pass takes LOW:HIGH in Hz (0 for no corner), not '" + shownInput(value) +
               "'";
    request.band = {*low, *high};
    return {};
}

std::string takeGraphics(PickRequest& request, const std::string& value) {
    // Here the way itself is stored, not its name, ready to be handed to the view.
    const auto way = graphicsRequestNamed(value);
    if (!way)
        return "--graphics takes " + graphicsRequestNameList() + ", not '" + shownInput(value) +
               "'";
    request.graphics = *way;
    return {};
}

using Row = OptionRow<PickRequest>;

const std::array pickOptions{
    valueRow<&PickRequest::outputPath>(
        {"output", 'o', "PICKS", "write the picks to PICKS (.sgt): positions, times, err"}),
    plotRow<PickRequest>("draw the gather and its picks to FILE (.svg, .png or\n.pdf); one RECORD"),
    Row{{"first-sample", '\0', "S",
         "the time in seconds of each trace's first sample after\n"
         "the shot (negative for a pre-trigger), over DELAY"},
        takeFirstSample},
    valueRow<&PickRequest::sourcePositions>({"source-positions", '\0', "FILE",
                                             "lines NUMBER X [Y [Z]] in metres by source "
                                             "station\nnumber, over the headers' locations"}),
    valueRow<&PickRequest::receiverPositions>(
        {"receiver-positions", '\0', "FILE",
         "the same by receiver station number, or by channel\nwhere the headers give none"}),
    Row{{"band-pass", '\0', "LOW:HIGH",
         "filter the traces (zero phase, Hz; 0 for no corner)\nbefore picking"},
        takeBand},
    flagRow<&PickRequest::view>(
        {"view", '\0', "", "check and correct the picks in the gather view"}),
    valueRow<&PickRequest::picksPath>(
        {"picks", '\0', "PICKS", "start from the picks of PICKS (.sgt) instead of picking"}),
    Row{{"graphics", '\0', "WAY", "the view's pictures: auto, kitty, iterm, sixel or cells"},
        takeGraphics},
    helpRow<PickRequest>(),
};

// These checks read the plot, view and output settings, so the options must already be in the
// request when this runs.
void takeOperands(PickRequest& request, const std::vector<std::string>& operands) {
    if (operands.empty()) throw UsageProblem("pick needs a record file (try quentaro pick --help)");
    request.records = operands;
    if (request.plotPath && operands.size() != 1)
        throw UsageProblem("--plot draws one record; give one RECORD");
    // runRequest relies on this: without -o it takes the path of --picks as the view's target with
    // no further test.
    if (request.view && !request.outputPath && !request.picksPath)
        throw UsageProblem("--view saves to the file of -o (or of --picks); give one");
}

// No output is one of the run's inputs, nor another of its outputs: the picture written over
// the picks file would leave no picks.
void refuseOverwrites(const PickRequest& request) {
    // Every file the run reads counts as an input: the records, both position files and the
    // earlier picks.
    std::vector<std::string> inputs = request.records;
    for (const auto& input :
         {request.sourcePositions, request.receiverPositions, request.picksPath})
        if (input) inputs.push_back(*input);
    std::vector<std::string> outputs;
    for (const auto& output : {request.outputPath, request.plotPath})
        if (output) {
            // Giving the same path to --picks and -o is refused here. A view without -o still
            // saves to the file of --picks, which is then not listed as an output.
            if (auto refusal = overwriteRefusal(*output, inputs)) throw FileError(*refusal);
            outputs.push_back(*output);
        }
    // Compares the outputs with each other, which the loop above does not do.
    if (auto refusal = repeatedOutputRefusal(outputs)) throw FileError(*refusal);
}

std::vector<ShotRecord> recordsOf(const PickRequest& request) {
    std::optional<GeometryTable> sources, receivers;
    // Each position file is read once, before the records, and then applied to all of them.
    if (request.sourcePositions) sources = readGeometryFile(*request.sourcePositions);
    if (request.receiverPositions) receivers = readGeometryFile(*request.receiverPositions);
    std::vector<ShotRecord> records;
    for (const std::string& path : request.records) {
        ShotRecord record = readShotRecord(path, {request.firstSample});
        // Placed before the records are returned, because loadedPicks finds the trace of a pick by
        // these positions. Anything thrown for one record ends the run with no output made.
        if (sources) placeSource(record, *sources, *request.sourcePositions);
        if (receivers) placeReceivers(record, *receivers, *request.receiverPositions);
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<GatherPicks> picksOf(const PickRequest& request, const std::vector<ShotRecord>& records,
                                 std::ostream& errors) {
    // With a picks file the picker does not run at all, so the band of --band-pass has no part in
    // the result.
    if (request.picksPath) {
        const SgtReading reading = readSgtFile(*request.picksPath);
        if (reading.error) throw FileError(problemText(*request.picksPath, *reading.error));
        const LoadedPicks loaded =
            loadedPicks(records, reading.content, shownInput(*request.picksPath));
        // Picks without a trace are counted and told, but do not stop the run; those that matched
        // are still used.
        if (loaded.unmatched > 0)
            errors << "quentaro pick: " << shownInput(*request.picksPath) << ": "
                   << loaded.unmatched << " picks belong to none of the records' traces\n";
        return loaded.picks;
    }
    PickerOptions options;
    options.band = request.band;
    std::vector<GatherPicks> picks;
    // One list for each record, in the order of the records, even when a gather yields no usable
    // pick.
    for (const ShotRecord& record : records) picks.push_back(pickGather(record, options));
    return picks;
}

int runRequest(const PickRequest& request, const CommandCall& call) {
    refuseOverwrites(request);
    // Asked before the records are read, so that a terminal unfit for the view ends the run before
    // the work of picking.
    if (request.view)
        if (auto problem = viewTerminalProblem()) throw UsageProblem(*problem);
    const std::vector<ShotRecord> records = recordsOf(request);
    std::vector<GatherPicks> picks = picksOf(request, records, call.errors);
    for (const ShotRecord& record : records) tellOddities(record, call.errors);
    // Sent out whole before any file is written, so an exception from the writing below leaves the
    // report standing.
    call.out << pickReportText(records, picks) << std::flush;
    if (request.outputPath) {
        // Written before the view opens, so the file already holds the uncorrected picks when the
        // view starts.
        const RecordPicksText written = writeRecordPicks(*request.outputPath, records, picks);
        for (const std::string& warning : written.warnings)
            call.errors << "quentaro pick: " << shownInput(*request.outputPath) << ": " << warning
                        << "\n";
    }
    // The first record is the only one here, as takeOperands allows --plot with a single operand.
    // The picture shows the picks as they were made or loaded, before any correction in the view.
    if (request.plotPath) writeGatherFigure(records.front(), picks.front(), *request.plotPath);
    if (!request.view) return 0;
    const std::filesystem::path target =
        request.outputPath ? *request.outputPath : *request.picksPath;
    // The picks are moved away here, so the report, the file and the picture, which all read them,
    // must come earlier. The status is then the view's.
    return viewPicks({records, std::move(picks), target, request.graphics}, call);
}

}  // namespace

// The rows of pickOptions supply the option list; the text about streams and exit statuses has to
// be kept in step by hand.
std::string pickUsageText() {
    return "Usage: quentaro pick RECORD... [OPTION]...\n"
           "Picks the first break of every trace of each RECORD (SEG-2, or SEG-Y) over the\n"
           "whole gather: each trace's onset, checked against the trend of its clear\n"
           "neighbours; a trace whose onset is lost in noise takes the trend, and traces\n"
           "without signal are dead. Each pick has its uncertainty.\n"
           "\n" +
           optionHelp(pickOptions) +
           "\n"
           "The report goes to standard output; what the headers hold that is odd, to\n"
           "standard error. Nothing is written unless every record is read and placed.\n"
           "Exit status: 0 done, 2 a bad command line or file.\n";
}

// UsageProblem and FileError thrown by the steps are not caught in them and reach runCommand.
int pickCommand(const CommandCall& call) {
    return runCommand(CommandSteps{"pick", pickOptions, pickUsageText, takeOperands, runRequest},
                      call);
}

}  // namespace quentaro
