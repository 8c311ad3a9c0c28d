// The program's entry: a subcommand, or the options, the choice of front end (a terminal, or
// scripted keys) and the run.
#include <unistd.h>

#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/convert_command.h"
#include "app/fit_program.h"
#include "app/host_io.h"
#include "app/options.h"
#include "app/program_run.h"
#include "app/times_command.h"
#include "app/version.h"
#include "console/shown_input.h"
#include "exchange/text_files.h"
#include "plot/plot_files.h"
#include "render/screen_text.h"
#include "term/terminal_run.h"

namespace {

// Commands that do one job and end, named by the first argument: `quentaro convert IN OUT`.
struct Subcommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);
};

constexpr std::array<Subcommand, 4> subcommands{{
    {"convert", quentaro::convertCommand},
    {"times", quentaro::timesCommand},
    {"fit", quentaro::runFitProgram},
    {"depths", quentaro::runDepthsProgram},
}};

const Subcommand* subcommandNamed(int argc, char** argv) {
    if (argc < 2) return nullptr;
    for (const Subcommand& subcommand : subcommands)
        if (subcommand.name == argv[1]) return &subcommand;
    return nullptr;
}

// For a first argument that is a slip of a subcommand's name, the line that names it.
std::string subcommandSuggestion(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]).starts_with('-')) return {};
    std::array<std::string_view, subcommands.size()> names;
    for (std::size_t at = 0; at < subcommands.size(); ++at) names[at] = subcommands[at].name;
    const auto closest = quentaro::closestName(argv[1], names);
    return closest ? "\n" + quentaro::suggestionLine(*closest) : std::string();
}

// Status 2 and one line when what the user asked for could not be written.
int written(std::string_view text, std::string_view what) {
    if (const auto failure = quentaro::writeWhole(STDOUT_FILENO, text)) {
        std::cerr << "quentaro: cannot write " << what << ": " << *failure << "\n";
        return 2;
    }
    return 0;
}

// The end of a run, once the terminal is restored: the plots that could not be written are
// reported, and the --save-model file is written; either failure makes the status 2.
int finishRun(const quentaro::Options& options, const quentaro::RunOutcome& outcome,
              const std::optional<quentaro::ModelFile>& startModel, int status) {
    if (!outcome.unwrittenPlots.empty()) {
        std::cerr << quentaro::unwrittenPlotsReport(outcome.unwrittenPlots);
        status = 2;
    }
    try {
        quentaro::saveEndModel(options, outcome, startModel);
    } catch (const quentaro::FileError& error) {
        std::cerr << "quentaro: " << error.what() << "\n";
        return 2;
    }
    return status;
}

int runWithScriptedKeys(const quentaro::Options& options,
                        const std::optional<quentaro::ModelFile>& startModel,
                        const std::optional<quentaro::PickTable>& startPicks) {
    std::string bytes;
    if (const auto problem =
            quentaro::readWholeFile(*options.keysFile, quentaro::maxInputBytes, bytes)) {
        std::cerr << "quentaro: cannot read key file '" << quentaro::shownInput(*options.keysFile)
                  << "': " << problem->reason << "\n";
        return 2;
    }
    quentaro::ScriptedKeys keys(bytes);
    quentaro::NoDisplay display;
    quentaro::Console console(keys, display);
    const quentaro::RunOutcome outcome =
        quentaro::runWithOptions(console, options, startModel, startPicks);
    const int status = written(quentaro::screenAsText(console), "the screen");
    if (status != 0) return status;
    return finishRun(options, outcome, startModel, outcome.keysRanOut ? 0 : outcome.exitStatus);
}

}  // namespace

int main(int argc, char** argv) {
    if (const Subcommand* subcommand = subcommandNamed(argc, argv))
        return subcommand->run(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                               std::cerr);
    const quentaro::ParsedOptions parsed =
        quentaro::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << quentaro::usageError("quentaro",
                                          parsed.error + subcommandSuggestion(argc, argv));
        return 2;
    }
    const quentaro::Options& options = parsed.options;
    if (options.help) return written(quentaro::usageText(), "the help");
    if (options.version)
        return written("quentaro " + std::string(quentaro::programVersion) + "\n", "the version");
    if (options.plotsDirectory) {
        if (const auto problem = quentaro::checkPlotDirectory(*options.plotsDirectory)) {
            std::cerr << "quentaro: --plots: " << *problem << "\n";
            return 2;
        }
    }
    if (options.svgDirectory) {
        if (const auto problem = quentaro::checkPlotDirectory(*options.svgDirectory)) {
            std::cerr << "quentaro: --svg: " << *problem << "\n";
            return 2;
        }
    }
    std::optional<quentaro::ModelFile> startModel;
    std::optional<quentaro::PickTable> startPicks;
    try {
        startModel = quentaro::readStartModel(options);
        startPicks = quentaro::readStartPicks(options, std::cerr);
    } catch (const quentaro::FileError& error) {
        std::cerr << "quentaro: " << error.what() << "\n";
        return 2;
    }
    if (options.keysFile) return runWithScriptedKeys(options, startModel, startPicks);
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::cerr
            << "quentaro: standard input and output must be a terminal (or use --keys FILE)\n";
        return 2;
    }
    // The option's text is checked when the command line is read.
    const quentaro::GraphicsRequest graphics = quentaro::graphicsRequestNamed(options.graphics)
                                                   .value_or(quentaro::GraphicsRequest::automatic);
    std::optional<quentaro::RunOutcome> outcome;
    const int status = quentaro::runInTerminal(graphics, [&](quentaro::Console& console) {
        outcome = quentaro::runWithOptions(console, options, startModel, startPicks);
        return outcome->exitStatus;
    });
    // A run the terminal cut short has no end to save.
    return outcome ? finishRun(options, *outcome, startModel, status) : status;
}
