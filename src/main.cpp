// The program's entry: a subcommand, or the options, the choice of front end (a terminal, or
// scripted keys) and the run.
#include <unistd.h>

#include <array>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/convert_command.h"
#include "app/fit_program.h"
#include "app/options.h"
#include "app/program_run.h"
#include "app/times_command.h"
#include "app/version.h"
#include "console/shown_input.h"
#include "exchange/file_faults.h"
#include "host/atomic_file.h"
#include "host/directories.h"
#include "host/output_files.h"
#include "host/standard_output.h"
#include "host/stop_signals.h"
#include "host/whole_read.h"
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

// A command's standard output is held and written whole, as quentaro-fit's is; a failure to
// write it makes the status 2.
int runSubcommand(const Subcommand& subcommand, std::vector<std::string> arguments) {
    quentaro::HeldStandardOutput out;
    const int status = subcommand.run(arguments, out.stream(), std::cerr);
    return out.finish("standard output", status);
}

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

// --plots and --svg name directories that are made when missing; the run says so at its end.
std::optional<std::string> preparePlotDirectory(const std::string& option,
                                                const std::string& directory,
                                                std::vector<std::string>& made) {
    const quentaro::MadeDirectory result = quentaro::makeDirectories(directory);
    if (result.problem)
        return option + ": cannot make plot directory '" + quentaro::shownInput(directory) +
               "': " + *result.problem;
    if (result.made) made.push_back(directory);
    if (const auto problem = quentaro::checkPlotDirectory(directory))
        return option + ": " + *problem;
    return std::nullopt;
}

// The files a run reads, which none of its outputs may be.
std::vector<std::string> runInputs(const quentaro::Options& options) {
    std::vector<std::string> inputs;
    if (options.modelFile) inputs.push_back(*options.modelFile);
    if (options.keysFile) inputs.push_back(*options.keysFile);
    if (options.picksFile) inputs.push_back(*options.picksFile);
    return inputs;
}

// What must hold before the run starts: the output files are none of the inputs, the plot
// directories are there. The first fault, or nothing.
std::optional<std::string> prepareOutputs(const quentaro::Options& options,
                                          std::vector<std::string>& madeDirectories) {
    if (options.saveModelFile) {
        const std::string& path = *options.saveModelFile;
        if (const auto refusal = quentaro::overwriteRefusal(path, runInputs(options)))
            return refusal;
        // Told now, not after a session whose end it was to keep.
        if (!quentaro::writtenFileOf(path))
            return "--save-model: '" + quentaro::shownInput(path) + "': not a regular file";
    }
    if (options.plotsDirectory)
        if (auto problem =
                preparePlotDirectory("--plots", *options.plotsDirectory, madeDirectories))
            return problem;
    if (options.svgDirectory)
        if (auto problem = preparePlotDirectory("--svg", *options.svgDirectory, madeDirectories))
            return problem;
    return std::nullopt;
}

void reportMadeDirectories(const std::vector<std::string>& made) {
    for (const std::string& directory : made)
        std::cerr << "quentaro: made the plot directory '" << quentaro::shownInput(directory)
                  << "'\n";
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
    const int status = quentaro::writeStandardOutput(quentaro::screenAsText(console), "the screen");
    if (status != 0) return status;
    return finishRun(options, outcome, startModel, outcome.keysRanOut ? 0 : outcome.exitStatus);
}

// The run itself, once its outputs are known to be allowed; `stoppedBy` is the stop signal that
// ended it, if any.
int runProgramWith(const quentaro::Options& options, int& stoppedBy) {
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
    // With a model file to save, a stop signal ends the run its own way, so that the file is
    // written once the terminal is restored; without one the signal ends it at once.
    std::optional<quentaro::StopHold> hold;
    if (options.saveModelFile) hold.emplace();
    std::optional<quentaro::RunOutcome> outcome;
    const int status = quentaro::runInTerminal(graphics, [&](quentaro::Console& console) {
        outcome = quentaro::runWithOptions(console, options, startModel, startPicks);
        // A stopped run leaves no screen behind for the shell.
        return outcome->stoppedBy != 0 ? 0 : outcome->exitStatus;
    });
    // A run that never started, or that an exception cut short, has no end to save; one whose
    // terminal stopped giving input has, as after a hangup.
    if (!outcome) return status;
    stoppedBy = outcome->stoppedBy;
    return finishRun(options, *outcome, startModel, status);
}

// The parent learns how a stopped run ended, as it would have without the hold.
int endAsStopped(int signal, int status) {
    if (signal == 0) return status;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return 128 + signal;
}

}  // namespace

int main(int argc, char** argv) {
    if (const Subcommand* subcommand = subcommandNamed(argc, argv))
        return runSubcommand(*subcommand, std::vector<std::string>(argv + 2, argv + argc));
    const quentaro::ParsedOptions parsed =
        quentaro::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << quentaro::usageError("quentaro",
                                          parsed.error + subcommandSuggestion(argc, argv));
        return 2;
    }
    const quentaro::Options& options = parsed.options;
    if (options.help) return quentaro::writeStandardOutput(quentaro::usageText(), "the help");
    if (options.version)
        return quentaro::writeStandardOutput(
            "quentaro " + std::string(quentaro::programVersion) + "\n", "the version");
    std::vector<std::string> madeDirectories;
    if (const auto problem = prepareOutputs(options, madeDirectories)) {
        reportMadeDirectories(madeDirectories);
        std::cerr << "quentaro: " << *problem << "\n";
        return 2;
    }
    int stoppedBy = 0;
    const int status = runProgramWith(options, stoppedBy);
    reportMadeDirectories(madeDirectories);
    return endAsStopped(stoppedBy, status);
}
