// The times command: its options, the model file and the picks read, then one report.
#include "app/times_command.h"

#include <iostream>
#include <optional>

#include "app/command_arguments.h"
#include "app/command_picks.h"
#include "exchange/model_file_store.h"
#include "fit/model_evaluation.h"
#include "report/times_report.h"

namespace quentaro {
namespace {

enum TimesOption : int { picksOption = 1, formatOption, geometryOption, helpOption };

constexpr option timesOptions[] = {
    {"picks", required_argument, nullptr, picksOption},
    {"format", required_argument, nullptr, formatOption},
    {"geometry", required_argument, nullptr, geometryOption},
    {"help", no_argument, nullptr, helpOption},
    {nullptr, 0, nullptr, 0},
};

struct TimesRequest {
    std::string modelPath;
    std::optional<std::string> picksPath;
    ReportFormat format = ReportFormat::text;
    std::optional<Geometry> geometry;
    bool help = false;
};

// The request, or the fault in words.
std::string readRequest(const std::vector<std::string>& arguments, TimesRequest& request) {
    const CommandArguments read = readCommandArguments(arguments, "", timesOptions);
    if (!read.error.empty()) return read.error;
    for (const auto& [id, value] : read.options) {
        if (id == picksOption) request.picksPath = value;
        if (id == helpOption) request.help = true;
        if (id == formatOption) {
            const auto format = reportFormatNamed(value);
            if (!format) return "--format takes text, csv or json, not '" + value + "'";
            request.format = *format;
        }
        if (id == geometryOption) {
            request.geometry = geometryNamed(value);
            if (!request.geometry) return "--geometry takes classic or exact, not '" + value + "'";
        }
    }
    if (request.help) return {};
    if (read.operands.size() != 1) return "times needs one model file (try quentaro times --help)";
    request.modelPath = read.operands.front();
    return {};
}

}  // namespace

std::string timesUsageText() {
    return "Usage: quentaro times MODEL [OPTION]...\n"
           "Prints what the model display draws for the model file MODEL: for every layer its\n"
           "velocity, the dip of its base, the intercept times at A and B, the reciprocal time\n"
           "and the apparent velocities; then the first arrival at every geophone from each\n"
           "shot and the layer whose wave it is.\n"
           "\n"
           "  --picks FILE        add each pick's residual and the RMS misfit (a .PTF file)\n"
           "  --format FORM       text (the default), csv or json\n"
           "  --geometry NAME     classic (the default, or the model file's) or exact\n"
           "  --help              show this help and end\n"
           "\n"
           "Exit status: 0 done, 1 a model that cannot be computed, 2 a bad command line or "
           "file.\n";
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
        if (request.picksPath) picks = readCommandPicks(*request.picksPath);
    } catch (const FileError& error) {
        errors << "quentaro: " << error.what() << "\n";
        return 2;
    }
    const Geometry geometry = request.geometry.value_or(model.geometry.value_or(Geometry::classic));
    try {
        out << timesReportText(timesReportOf(model.parameters, geometry, picks), request.format);
    } catch (const ModelRefused& refused) {
        errors << "quentaro times: " << request.modelPath << ": " << refused.what() << "\n";
        return 1;
    }
    return 0;
}

int runTimesCommand(const std::vector<std::string>& arguments) {
    return timesCommand(arguments, std::cout, std::cerr);
}

}  // namespace quentaro
