// The fit command: its options, the picks and the start model read, the spread settled, the
// fit, its report with the fitted model as the menu shows it, and the model file written.
#include "app/fit_command.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/command_arguments.h"
#include "app/command_picks.h"
#include "app/program_run.h"
#include "exchange/model_file_store.h"
#include "params/parameter_menu.h"
#include "render/screen_text.h"
#include "report/fit_report.h"

namespace quentaro {
namespace {

enum FitOption : int {
    modelOption = 1,
    spacingOption,
    geophonesOption,
    layersOption,
    geometryOption,
    helpOption,
    outputOption = 'o',
};

constexpr option fitOptions[] = {
    {"model", required_argument, nullptr, modelOption},
    {"spacing", required_argument, nullptr, spacingOption},
    {"geophones", required_argument, nullptr, geophonesOption},
    {"layers", required_argument, nullptr, layersOption},
    {"geometry", required_argument, nullptr, geometryOption},
    {"output", required_argument, nullptr, outputOption},
    {"help", no_argument, nullptr, helpOption},
    {nullptr, 0, nullptr, 0},
};

struct FitRequest {
    std::string picksPath;
    std::optional<std::string> modelPath;
    std::optional<float> spacing;
    std::optional<float> geophones;
    std::optional<std::int16_t> layers;  // nothing: choose
    std::optional<Geometry> geometry;
    std::optional<std::string> outputPath;
    bool help = false;
};

std::optional<float> positiveNumber(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0.0f)
        return std::nullopt;
    return value;
}

// The fault of one option's value in words, or nothing.
std::string readOption(int id, const std::string& value, FitRequest& request) {
    switch (id) {
        case modelOption:
            request.modelPath = value;
            break;
        case outputOption:
            request.outputPath = value;
            break;
        case helpOption:
            request.help = true;
            break;
        case spacingOption:
            request.spacing = positiveNumber(value);
            if (!request.spacing) return "--spacing takes a number above 0, not '" + value + "'";
            break;
        case geophonesOption:
            if (value != "12" && value != "24")
                return "--geophones takes 12 or 24, not '" + value + "'";
            request.geophones = value == "12" ? 12.0f : 24.0f;
            break;
        case layersOption:
            if (value == "auto") {
                request.layers.reset();
            } else if (value.size() == 1 && value[0] >= '1' && value[0] <= '4') {
                request.layers = static_cast<std::int16_t>(value[0] - '0');
            } else {
                return "--layers takes 1 to 4 or auto, not '" + value + "'";
            }
            break;
        case geometryOption:
            request.geometry = geometryNamed(value);
            if (!request.geometry) return "--geometry takes classic or exact, not '" + value + "'";
            break;
        default:
            break;
    }
    return {};
}

std::string readRequest(const std::vector<std::string>& arguments, FitRequest& request) {
    const CommandArguments read = readCommandArguments(arguments, "o:", fitOptions);
    if (!read.error.empty()) return read.error;
    for (const auto& [id, value] : read.options)
        if (std::string fault = readOption(id, value, request); !fault.empty()) return fault;
    if (request.help) return {};
    if (read.operands.size() != 1) return "fit needs one pick file (try quentaro fit --help)";
    request.picksPath = read.operands.front();
    return {};
}

// The spread from the start model, else from the picks, with the options' spacing and count.
ModelParameters startOf(const FitRequest& request, const std::optional<ModelFile>& model,
                        const PickRows& picks) {
    ModelParameters start;
    if (model) {
        start = model->parameters;
    } else if (!request.spacing || !request.geophones) {
        start = spreadOfPicks(picks);
        if (request.geophones && !request.spacing)
            start.geophoneSpacing =
                start.geophoneSpacing * (start.geophoneCount - 1.0f) / (*request.geophones - 1.0f);
    }
    if (request.spacing) start.geophoneSpacing = *request.spacing;
    if (request.geophones) {
        start.geophoneCount = *request.geophones;
        start.countToggle = *request.geophones == 12.0f ? 10.0f : 0.1f;
    }
    return start;
}

// Rows 8 to 20 of the parameter menu with the fitted values, drawn by the menu itself.
std::string menuText(const ModelParameters& parameters) {
    ScriptedKeys noKeys("");
    NoDisplay display;
    Console console(noKeys, display);
    drawParameterFields(console, parameters);
    const std::string screen = screenAsText(console);
    std::size_t from = 0;
    for (int row = 1; row < 8; ++row) from = screen.find('\n', from) + 1;
    std::size_t to = from;
    for (int row = 8; row <= 20; ++row) to = screen.find('\n', to) + 1;
    return screen.substr(from, to - from);
}

int runRequest(const FitRequest& request, std::ostream& out, std::ostream& errors) {
    std::optional<ModelFile> model;
    PickRows picks;
    try {
        picks = readCommandPicks(request.picksPath);
        if (request.modelPath) model = readModelFile(*request.modelPath);
    } catch (const FileError& error) {
        errors << "quentaro: " << error.what() << "\n";
        return 2;
    }
    const Geometry geometry =
        request.geometry.value_or(model && model->geometry ? *model->geometry : Geometry::classic);
    try {
        const FitSetup setup{picks, startOf(request, model, picks), geometry, request.layers};
        const FitOutcome outcome = fitLayers(setup);
        const FitCandidate& fit = outcome.candidates[outcome.chosen];
        if (request.outputPath) saveModelFile(*request.outputPath, fit.parameters, geometry);
        out << fitReportText(outcome, setup, menuText(fit.parameters));
    } catch (const FitRefused& refused) {
        errors << "quentaro fit: " << request.picksPath << ": " << refused.what() << "\n";
        return 1;
    } catch (const FileError& error) {
        errors << "quentaro: " << error.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

std::string fitUsageText() {
    return "Usage: quentaro fit PICKS [OPTION]...\n"
           "Fits a layered model to the picks of PICKS (a .PTF file): an intercept-time start,\n"
           "then a least-squares refinement with a robust loss. Reports the fitted model as the\n"
           "menu shows it, its RMS and largest residual by the program's own model, each\n"
           "pick's residual and wave, and the reciprocal-time mismatch of the picks.\n"
           "\n"
           "  --model START       take the spread and units from the model file START, and its\n"
           "                      model as a further start\n"
           "  --spacing S         the geophone spacing\n"
           "  --geophones N       12 or 24 geophones\n"
           "                      (without --model or these: the spread ends at the farthest\n"
           "                      pick, with 24 geophones for more than 12 rows of picks)\n"
           "  --layers N          fit N layers (1 to 4), or auto (the default): try 1 to 4\n"
           "                      and take the count the information criterion prefers\n"
           "  --geometry NAME     classic (the default, or the start file's) or exact\n"
           "  -o, --output FILE   write the fitted model file to FILE, for quentaro --model\n"
           "  --help              show this help and end\n"
           "\n"
           "Exit status: 0 fitted, 1 picks that cannot be fitted, 2 a bad command line or file.\n";
}

int fitCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    FitRequest request;
    if (const std::string fault = readRequest(arguments, request); !fault.empty()) {
        errors << "quentaro fit: " << fault << "\n";
        return 2;
    }
    if (request.help) {
        out << fitUsageText();
        return 0;
    }
    return runRequest(request, out, errors);
}

int runFitCommand(const std::vector<std::string>& arguments) {
    return fitCommand(arguments, std::cout, std::cerr);
}

}  // namespace quentaro
