// The times command: its option table, the model file and the picks read, then one report.
#include "app/times_command.h"

#include <array>
#include <optional>

#include "app/command_line.h"
#include "app/command_picks.h"
#include "app/format_option.h"
#include "app/geometry_option.h"
#include "app/shot_options.h"
#include "console/shown_input.h"
#include "evaluation/model_evaluation.h"
#include "exchange/model_file_store.h"
#include "report/times_report.h"

namespace quentaro {
namespace {

struct TimesRequest {
    std::string modelPath;
    std::optional<std::string> picksPath;
    ShotChoice choice;
    ReportFormat format = ReportFormat::text;
    std::optional<CsvTable> table;
    std::optional<Geometry> geometry;
    bool help = false;
};

using Row = OptionRow<TimesRequest>;

const auto timesOptions = joinedRows(
    std::array{
        Row{{"picks", '\0', "FILE",
             "add each pick's residual and the RMS misfit; FILE is a\n"
             ".PTF file, or an .sgt file with the shot options below"},
            [](TimesRequest& r, const std::string& v) {
                r.picksPath = v;
                return std::string();
            }},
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

// The request, or the fault in words.
std::string readRequest(const std::vector<std::string>& arguments, TimesRequest& request) {
    const ReadArguments read = readOptionTable(timesOptions, arguments, request);
    if (!read.error.empty()) return read.error;
    if (request.help) return {};
    if (read.operands.size() != 1) return "times needs one model file (try quentaro times --help)";
    request.modelPath = read.operands.front();
    if (request.table && request.format != ReportFormat::csv)
        return "--table chooses a table of --format csv";
    if ((request.table == CsvTable::residuals || request.table == CsvTable::misfit) &&
        !request.picksPath)
        return "--table residuals and --table misfit need --picks";
    return {};
}

}  // namespace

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

int timesCommand(const std::vector<std::string>& arguments, std::ostream& out,
                 std::ostream& errors) {
    TimesRequest request;
    if (const std::string fault = readRequest(arguments, request); !fault.empty()) {
        errors << "quentaro times: " << fault << "\n";
        return 2;
    }
    if (request.help) {
        out << timesUsageText();
        return 0;
    }
    ModelFile model;
    std::optional<PickRows> picks;
    try {
        model = readModelFile(request.modelPath);
        if (request.picksPath)
            picks = readCommandPicks(*request.picksPath, request.choice, errors).rows;
    } catch (const FileError& error) {
        errors << "quentaro: " << error.what() << "\n";
        return 2;
    }
    const Geometry geometry = chosenGeometry(request.geometry, model.geometry);
    try {
        out << timesReportText(timesReportOf(model.parameters, geometry, picks), request.format,
                               request.table.value_or(CsvTable::layers));
    } catch (const ModelRefused& refused) {
        errors << "quentaro times: " << shownInput(request.modelPath) << ": " << refused.what()
               << "\n";
        return 1;
    }
    return 0;
}

}  // namespace quentaro
