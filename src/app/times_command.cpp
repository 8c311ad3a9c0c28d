// The times command: its option table, the model file and the picks read, then one report.
#include "app/times_command.h"

#include <array>
#include <optional>

#include "app/command_line.h"
#include "app/command_picks.h"
#include "app/command_run.h"
#include "app/format_option.h"
#include "app/geometry_option.h"
#include "app/shot_options.h"
#include "evaluation/model_evaluation.h"
#include "exchange/model_file_store.h"
#include "report/times_report.h"

namespace quentaro {
namespace {

// What the option rows and takeOperands fill in and runRequest reads. An empty optional means that
// the option was not given, which the checks between options need to know.
struct TimesRequest {
    std::string modelPath;
    std::optional<std::string> picksPath;
    ShotChoice choice;
    ReportFormat format = ReportFormat::text;
    // Stays empty until --table is given, and runRequest puts `layers` in its place only at the
    // end. A default set here would make takeOperands refuse every run whose format is not CSV.
    std::optional<CsvTable> table;
    std::optional<Geometry> geometry;
    bool help = false;
};

using Row = OptionRow<TimesRequest>;

// The one table behind both the parsing and the help, so a row added here appears in both. Each
// taker returns an empty string for a value it took and the refusal's words otherwise.
const auto timesOptions = joinedRows(
    std::array{
        valueRow<&TimesRequest::picksPath>(
            {"picks", '\0', "FILE",
             "add each pick's residual and the RMS misfit; FILE is a\n"
             ".PTF file, or an .sgt file with the shot options below"}),
    },
    shotOptionRows<TimesRequest>(),
    std::array{
        formatRow<TimesRequest>(),
        Row{{"table", '\0', "NAME",
             "the table of --format csv: layers (the default),\narrivals, "
             "residuals or misfit (with --picks), or\nimpossible"},
            [](TimesRequest& r, const std::string& v) {
                r.table = csvTableNamed(v);
                return r.table ? std::string()
                               : "--table takes layers, arrivals, residuals, misfit or "
                                 "impossible, not '" +
                                     v + "'";
            }},
        Row{{"geometry", '\0', "NAME", "classic (the default, or the model file's) or exact"},
            [](TimesRequest& r, const std::string& v) { return takeGeometry(r.geometry, v); }},
        helpRow<TimesRequest>(),
    });

// Holds the checks that span several options. A row's taker sees its own value only and cannot
// know whether --picks or --format is still to come, so these tests need the filled request.
void takeOperands(TimesRequest& request, const std::vector<std::string>& operands) {
    if (operands.size() != 1)
        throw UsageProblem("times needs one model file (try quentaro times --help)");
    request.modelPath = operands.front();
    if (request.table && request.format != ReportFormat::csv)
        throw UsageProblem("--table chooses a table of --format csv");
    // An empty optional equals neither table, so a request without --table passes.
    if ((request.table == CsvTable::residuals || request.table == CsvTable::misfit) &&
        !request.picksPath)
        throw UsageProblem("--table residuals and --table misfit need --picks");
}

int runRequest(const TimesRequest& request, const CommandCall& call) {
    const ModelFile model = readModelFile(request.modelPath);
    std::optional<PickRows> picks;
    // Without --picks the rows stay empty and the report is made from the model alone; the shot
    // choice is then not used.
    if (request.picksPath)
        picks = readCommandPicks(*request.picksPath, request.choice, call.errors).rows;
    const Geometry geometry = chosenGeometry(request.geometry, model.geometry);
    // The text is built whole before it is written, so a model that fails in the computation
    // leaves no half report on the output.
    call.out << timesReportText(timesReportOf(model.parameters, geometry, picks), request.format,
                                request.table.value_or(CsvTable::layers));
    return 0;
}

}  // namespace

// The option lines come from the table, but the prose around them is kept by hand: a changed exit
// status or output stream has to be changed here too.
std::string timesUsageText() {
    return "Usage: quentaro times MODEL [OPTION]...\n"
           "Prints what the model display draws for the model file MODEL: for every layer\n"
           "its velocity, the dip of its base, the intercept times at A and B, the\n"
           "reciprocal time and the apparent velocities; then the first arrival at every\n"
           "geophone from each shot and the layer whose wave it is. In the exact geometry a\n"
           "head wave that cannot exist is named with the reason.\n"
           "A negative apparent velocity means that the head wave reaches the far end of\n"
           "the spread earlier than the near one: the refractor rises toward the far end\n"
           "faster than the ray's slope.\n"
           "\n" +
           optionHelp(timesOptions) +
           "\n"
           "The report goes to standard output; the warnings of reading the picks, and the\n"
           "shots taken from an .sgt file, to standard error.\n"
           "Exit status: 0 done, 1 a model that cannot be computed, 2 a bad command line\n"
           "or file.\n";
}

int timesCommand(const CommandCall& call) {
    // The pointer to member tells the shared runner which field of the request holds the path of
    // the input file.
    return runCommand(CommandSteps{"times", timesOptions, timesUsageText, takeOperands, runRequest,
                                   &TimesRequest::modelPath},
                      call);
}

}  // namespace quentaro
