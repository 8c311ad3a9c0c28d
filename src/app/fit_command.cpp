// The fit command: its options, the picks and the start model read, the spread settled, the
// fit, its report with the fitted model as the menu shows it, and the model file written.
#include "app/fit_command.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include "app/command_line.h"
#include "app/command_picks.h"
#include "app/command_run.h"
#include "app/figure_output.h"
#include "app/geometry_option.h"
#include "app/layer_count_option.h"
#include "app/picks_fit.h"
#include "app/shot_options.h"
#include "exchange/model_file_store.h"
#include "figures/fit_figure.h"
#include "host/output_files.h"
#include "params/parameter_layout.h"
#include "report/fit_report.h"
#include "report/report_format.h"
#include "text/number_text.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Turns the command line of one fit into a report, a model file and a picture. The option rows and
// takeOperands fill a FitRequest, in which an empty optional means that the option was not given.
// runRequest checks the outputs, reads the picks and any start model, hands both to the fit, tells
// the warnings and passes the outcome to reportAndWrite. A setter answers with an empty string or
// the words of its refusal; later faults travel as exceptions or as a status, of which the larger
// is kept.
struct FitRequest {
    std::string picksPath;
    ShotChoice choice;
    std::optional<std::string> modelPath;
    std::optional<float> spacing;
    // Holds only the model's count, 12 or 24; a value with a colon goes into `choice` instead.
    std::optional<float> geophones;
    std::optional<std::int16_t> layers;  // nothing: choose
    std::optional<Geometry> geometry;
    std::optional<std::string> outputPath;
    ReportFormat format = ReportFormat::text;
    std::optional<std::string> plotPath;
    // Keeps the defaults of its type until --velocity-range replaces both ends at once.
    VelocityBounds bounds;
    bool help = false;
};

// Reads the whole text as one number, without regard to the locale: "2.5" gives 2.5, while "2.5m",
// " 2.5" and an empty text give nothing.
std::optional<float> positiveNumber(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", and a NaN would pass the comparison with 0, so the
    // test for a finite value has to stand beside it.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0.0f)
        return std::nullopt;
    return value;
}

// MIN:MAX, two numbers above 0 with MIN below MAX.
std::string takeVelocityRange(FitRequest& request, const std::string& value) {
    const std::size_t colon = value.find(':');
    // Without a colon this takes the whole text, so a lone "3" gives a low value; it is the
    // missing high value that refuses it.
    const auto low = positiveNumber(value.substr(0, colon));
    const auto high =
        colon == std::string::npos ? std::nullopt : positiveNumber(value.substr(colon + 1));
    // "0.3:6" passes, "6:0.3" and "3:3" do not. "1:2:3" fails too, since the second half "2:3" is
    // not a number to its end.
    if (!low || !high || !(*low < *high))
        return "--velocity-range takes MIN:MAX, two velocities above 0 with MIN below MAX, not '" +
               value + "'";
    // Set only after both halves have passed, so a refused value leaves the former bounds.
    request.bounds = {static_cast<double>(*low), static_cast<double>(*high)};
    return {};
}

// --geophones is the model's count (12 or 24) and, as in the converter, the range of an .sgt
// file's geophones (FROM:TO): only the range holds a colon.
std::string takeGeophones(FitRequest& request, const std::string& value) {
    // The range and the count are kept in separate fields, so that giving --geophones twice, once
    // in each form, loses neither. "12:24" is a range, whatever its numbers.
    if (value.find(':') != std::string::npos) return takeGeophoneRange(request.choice, value);
    if (value != "12" && value != "24")
        return "--geophones takes 12 or 24, or FROM:TO, not '" + value + "'";
    request.geophones = value == "12" ? 12.0f : 24.0f;
    return {};
}

using Row = OptionRow<FitRequest>;

// The one table behind both the reading of the command line and the option list of the help, so a
// row added here reaches both.
const auto fitOptions = joinedRows(
    std::array{
        valueRow<&FitRequest::modelPath>(
            {"model", '\0', "START",
             "take the spread and units from the model file START, and\n"
             "its model as a further start"}),
        Row{{"spacing", '\0', "S", "the geophone spacing"},
            [](FitRequest& r, const std::string& v) {
                // Assigned before it is tested: a refused value leaves the spacing empty, and the
                // message tells the refusal.
                r.spacing = positiveNumber(v);
                return r.spacing ? std::string()
                                 : "--spacing takes a number above 0, not '" + v + "'";
            }},
        Row{{"geophones", '\0', "N|FROM:TO",
             "N (12 or 24): the model's geophones (without --model or\n"
             "--spacing and N the spread runs from shot to shot of an\n"
             ".sgt file, else to the farthest pick, with 24 geophones\n"
             "for more than 12 rows of picks);\n"
             "FROM:TO, a value with a colon: only the geophones of an\n"
             ".sgt file from position FROM to TO"},
            takeGeophones},
    },
    shotRows<FitRequest>(),
    std::array{
        Row{{"layers", '\0', "N",
             "fit N layers (1 to 4), or auto (the default): try 1 to 4\n"
             "and take the count a robust information criterion\n"
             "prefers, of those whose every value is determined"},
            [](FitRequest& r, const std::string& v) { return takeLayerCount(r.layers, v); }},
        Row{{"velocity-range", '\0', "MIN:MAX",
             "the velocities the fit may take, in the model's units\n"
             "per ms (default 0.05:10); a value at a bound is not\n"
             "determined"},
            takeVelocityRange},
        Row{{"geometry", '\0', "NAME", "classic (the default, or the start file's) or exact"},
            [](FitRequest& r, const std::string& v) { return takeGeometry(r.geometry, v); }},
        valueRow<&FitRequest::outputPath>(
            {"output", 'o', "FILE", "write the fitted model file to FILE (for quentaro\n--model)"}),
        Row{{"format", '\0', "FORM", "text (the default) or json"},
            [](FitRequest& r, const std::string& v) {
                // The name csv is known to reportFormatNamed, but reportAndWrite has only a text
                // and a JSON form and would print text for it, so it is refused like an unknown
                // name.
                const auto format = reportFormatNamed(v);
                if (!format || *format == ReportFormat::csv)
                    return "--format takes text or json, not '" + v + "'";
                r.format = *format;
                return std::string();
            }},
        plotRow<FitRequest>(
            "draw the time-distance picture of the fit to FILE\n(.svg, .png or .pdf)"),
        helpRow<FitRequest>(),
    });

// No operand and two operands are refused alike, as one fit reads one pick file.
void takeOperands(FitRequest& request, const std::vector<std::string>& operands) {
    if (operands.size() != 1)
        throw UsageProblem("fit needs one pick file (try quentaro fit --help)");
    request.picksPath = operands.front();
}

// One file of the fit written; its fault is told on `errors` and gives status 2, and keeps back
// neither the report nor the other file.
int writtenOrTold(const std::function<void()>& write, std::ostream& errors) {
    // Only a FileError becomes a status here. Anything else thrown while writing passes through
    // and ends reportAndWrite too, with the report already out.
    try {
        write();
        return 0;
    } catch (const FileError& error) {
        return toldProblem("fit", "", error, errors);
    }
}

// The report goes out first, whole, so that the fit's work stands whatever becomes of its files.
int reportAndWrite(const FitRequest& request, const FitOutcome& outcome, const FitSetup& setup,
                   std::ostream& out, std::ostream& errors) {
    // A model that explains nothing is shown, and drawn, but never saved.
    const bool saved = outcome.unexplained.empty();
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    // Built as one string before any output, so an exception while it is made leaves no half
    // report on either stream.
    const std::string report =
        request.format == ReportFormat::json
            ? fitReportJson(outcome, setup)
            : fitReportText(outcome, setup, parameterFieldLines(fit.parameters));
    const bool modelToStandardOutput =
        request.outputPath && isStandardOutputName(*request.outputPath);
    // With "-o -" and a model that explains nothing there is no model to print, so the report
    // takes its usual place on standard output.
    if (modelToStandardOutput && saved) {
        // The model file is the output; the report goes beside it.
        out << modelFileText(fit.parameters, setup.geometry) << std::flush;
        errors << report;
    } else {
        out << report << std::flush;
    }
    // Both lambdas dereference an optional path without a test of their own; they may run only
    // behind the conditions on the paths below.
    const auto saveModel = [&] {
        saveModelFile(*request.outputPath, fit.parameters, setup.geometry);
    };
    const auto drawPlot = [&] {
        writeFitFigure(outcome, figureUnits(fit.parameters), *request.plotPath);
    };
    int status = 0;
    // The model needs a path that is not standard output and a fit that explains the picks; the
    // picture needs only its path.
    if (request.outputPath && !modelToStandardOutput && saved)
        status = writtenOrTold(saveModel, errors);
    // The larger status is kept, so a picture that succeeds does not hide a model file that
    // failed: 2 and then 0 gives 2.
    if (request.plotPath) status = std::max(status, writtenOrTold(drawPlot, errors));
    return status;
}

int runRequest(const FitRequest& request, const CommandCall& call) {
    std::ostream& errors = call.errors;
    // Asked before anything is read, so that a clash of paths ends the run before the work of the
    // fit and before any file is opened for writing.
    if (const auto refusal = outputRefusal({request.outputPath, request.plotPath},
                                           request.picksPath, request.modelPath))
        throw FileError(*refusal);
    const CommandPicks picks = readCommandPicks(request.picksPath, request.choice, errors);
    // Stays empty without --model, and is passed on so; the fit then has no start file to take a
    // spread, units or model from.
    std::optional<ModelFile> model;
    if (request.modelPath) model = readModelFile(*request.modelPath);
    // The options go in as they were given, empty ones included, so that the fit can tell a value
    // asked for from one it has to settle.
    PicksFit fit = fitOfPicks(
        picks, request.picksPath, model,
        {request.spacing, request.geophones, request.layers, request.geometry, request.bounds});
    if (fit.spreadNotice)
        errors << "quentaro fit: " << shownInput(request.picksPath) << ": " << *fit.spreadNotice
               << "\n";
    // A reference, so that the relief warning joins the candidate's own list and the loop below
    // prints it with the others.
    FitCandidate& chosen = fit.chosen();
    // The relief is judged against the spread length of the chosen model, which is known only
    // after the fit.
    if (const auto warning =
            reliefWarning(picks.relief, static_cast<double>(chosen.model.spreadLength)))
        chosen.warnings.push_back(*warning);
    for (const std::string& warning : chosen.warnings)
        errors << "quentaro: fit: " << warning << "\n";
    const int status = reportAndWrite(request, fit.outcome, fit.setup, call.out, errors);
    // An outcome with no reason in `unexplained` ends here with the status of its files alone.
    if (fit.outcome.unexplained.empty()) return status;
    // The addition about the model file appears only when -o was given, since otherwise none was
    // expected.
    errors << "quentaro fit: " << shownInput(request.picksPath) << ": " << fit.outcome.unexplained
           << (request.outputPath ? "; no model file written" : "") << "\n";
    // At least 1 for picks the model does not explain, but a file that failed keeps its 2.
    return std::max(status, 1);
}

}  // namespace

// The option list comes from fitOptions and follows its rows. The paragraphs around it are fixed
// text: a change to the exit statuses, to where the report goes or to what -o does must be carried
// into them by hand.
std::string fitUsageText() {
    return "Usage: quentaro fit PICKS [OPTION]...\n"
           "Fits a layered model to the picks of PICKS (a .PTF file, or an .sgt file with\n"
           "the shot options): lines first, the best straight lines of every split of each\n"
           "shot's picks into branches, inverted to plane models and refined by the whole\n"
           "model with Huber's loss on the scale of its own residuals; the model of one\n"
           "layer fewer with a layer added. Reports the fitted model as the menu shows it,\n"
           "every value with its standard error, what the picks do not determine, its RMS\n"
           "and largest residual by the program's own model, the outliers, each pick's\n"
           "residual and wave, and the reciprocal-time mismatch of the picks.\n"
           "\n" +
           optionHelp(fitOptions) +
           "\n"
           "--geophones is told apart by its value: 12 or 24 is the model's count, FROM:TO\n"
           "(with a colon) the range of an .sgt file's geophones; both may be given.\n"
           "The report goes to standard output (to standard error with -o -, which writes\n"
           "the model file there); the warnings of reading the picks, and the shots taken\n"
           "from an .sgt file, to standard error. -o is never one of the inputs.\n"
           "What the picks do not determine is named on standard error too.\n"
           "The report comes out whole first; a file of -o or --plot that cannot be written\n"
           "is named on standard error after it, and the other is still written.\n"
           "A .PTF file names no reverse shot: without --spacing and --geophones the spread\n"
           "ends at the last geophone, which is said on standard error.\n"
           "An outlier's residual exceeds 4 robust scales of the residuals and 1 ms.\n"
           "Exit status: 0 fitted (with --layers N always, what the picks do not determine\n"
           "named), 1 picks that give no model, or with --layers auto picks that follow no\n"
           "travel-time curves (every count leaves over a quarter of them outliers, or a\n"
           "residual scale over a tenth of their span in time): the report and --plot are\n"
           "still made, no -o file; 2 a bad command line, or a file that cannot be read or\n"
           "written.\n";
}

// The steps throw UsageProblem and FileError without catching them, apart from the files written
// through writtenOrTold, so it is left to runCommand to make a message and a status of them.
int fitCommand(const CommandCall& call) {
    return runCommand(CommandSteps{"fit", fitOptions, fitUsageText, takeOperands, runRequest,
                                   &FitRequest::picksPath},
                      call);
}

}  // namespace quentaro
