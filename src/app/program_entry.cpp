// The program's own command line, when it names no command: the options read, the help and
// the version, the outputs checked before anything runs, the run on a terminal or on scripted
// keys, and its end: the unwritten plots told, the model file saved, a held stop signal raised.
#include "app/program_entry.h"

#include <unistd.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "app/command_line.h"
#include "app/options.h"
#include "app/program_run.h"
#include "app/version.h"
#include "console/text_screen.h"
#include "host/atomic_file.h"
#include "host/directories.h"
#include "host/output_files.h"
#include "host/standard_error.h"
#include "host/standard_output.h"
#include "host/stop_signals.h"
#include "host/whole_read.h"
#include "plot/plot_files.h"
#include "render/screen_text.h"
#include "state/program_error.h"
#include "text/shown_input.h"
#include "text/word_wrap.h"

namespace quentaro {
namespace {

// --plots and --svg name directories that are made when missing; the run says so at its end.
std::optional<std::string> preparePlotDirectory(const std::string& option,
                                                const std::string& directory,
                                                std::vector<std::string>& made) {
    const MadeDirectory result = makeDirectories(directory);
    if (result.problem)
        return option + ": cannot make plot directory '" + shownInput(directory) +
               "': " + *result.problem;
    if (result.made) made.push_back(directory);
    if (const auto problem = checkPlotDirectory(directory)) return option + ": " + *problem;
    return std::nullopt;
}

// The files a run reads, which none of its outputs may be.
std::vector<std::string> runInputs(const Options& options) {
    std::vector<std::string> inputs;
    if (options.modelFile) inputs.push_back(*options.modelFile);
    if (options.keysFile) inputs.push_back(*options.keysFile);
    if (options.picksFile) inputs.push_back(*options.picksFile);
    return inputs;
}

// What must hold before the run starts: the output files are none of the inputs, the plot
// directories are there. The first fault, or nothing.
std::optional<std::string> prepareOutputs(const Options& options,
                                          std::vector<std::string>& madeDirectories) {
    if (options.saveModelFile) {
        const std::string& path = *options.saveModelFile;
        if (const auto refusal = overwriteRefusal(path, runInputs(options))) return refusal;
        // Told now, not after a session whose end it was to keep.
        if (!writtenFileOf(path))
            return "--save-model: '" + shownInput(path) + "': not a regular file";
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
        std::cerr << "quentaro: made the plot directory '" << shownInput(directory) << "'\n";
}

// The end of a run, once the terminal is restored: the plots that could not be written are
// reported, and the --save-model file is written; either failure makes the status 2.
int finishRun(const Options& options, const RunOutcome& outcome,
              const std::optional<ModelFile>& startModel, int status) {
    if (!outcome.unwrittenPlots.empty()) {
        std::cerr << unwrittenPlotsReport(outcome.unwrittenPlots);
        status = 2;
    }
    try {
        saveEndModel(options, outcome, startModel);
    } catch (const FileError& error) {
        std::cerr << "quentaro: " << error.what() << "\n";
        return 2;
    }
    return status;
}

int runWithScriptedKeys(const Options& options, const std::optional<ModelFile>& startModel,
                        const std::optional<PickTable>& startPicks) {
    std::string bytes;
    if (const auto problem = readWholeFile(*options.keysFile, maxInputBytes, bytes)) {
        std::cerr << "quentaro: cannot read key file '" << shownInput(*options.keysFile)
                  << "': " << problem->reason << "\n";
        return 2;
    }
    ScriptedKeys keys(bytes);
    NoDisplay display;
    Console console(keys, display);
    const RunOutcome outcome = runWithOptions(console, options, startModel, startPicks);
    const int status = writeStandardOutput(screenAsText(console), "the screen");
    if (status != 0) return status;
    return finishRun(options, outcome, startModel, outcome.keysRanOut ? 0 : outcome.exitStatus);
}

// The run itself, once its outputs are known to be allowed; `stoppedBy` is the stop signal that
// ended it, if any.
// The notes of reading the start files. On the terminal, where the shell shows them again once
// the full screen is gone, a note wider than the screen is broken at the spaces between its
// words, the rest of it indented; the rows of a table are narrower and stay as they are.
void tellNotes(const Options& options, const std::string& notes) {
    constexpr auto width = static_cast<std::size_t>(screenColumns);
    if (options.keysFile) {
        std::cerr << notes;
        return;
    }
    std::istringstream lines(notes);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() <= width || line.starts_with(" ")) {
            std::cerr << line + "\n";
            continue;
        }
        for (const std::string& part : wordWrapped(line, width, 2)) std::cerr << part + "\n";
    }
}

// The --model and --picks files, read before the terminal is touched; a file that cannot be
// read ends the run with its line and status 2.
std::optional<int> readStartFiles(const Options& options, std::optional<ModelFile>& startModel,
                                  std::optional<PickTable>& startPicks) {
    std::ostringstream notes;
    try {
        startModel = readStartModel(options);
        startPicks = readStartPicks(options, notes);
    } catch (const FileError& error) {
        tellNotes(options, notes.str());
        std::cerr << "quentaro: " << error.what() << "\n";
        return 2;
    }
    tellNotes(options, notes.str());
    return std::nullopt;
}

int runProgramWith(const Options& options, TerminalRun terminal, int& stoppedBy) {
    std::optional<ModelFile> startModel;
    std::optional<PickTable> startPicks;
    if (const auto failed = readStartFiles(options, startModel, startPicks)) return *failed;
    if (options.keysFile) return runWithScriptedKeys(options, startModel, startPicks);
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::cerr
            << "quentaro: standard input and output must be a terminal (or use --keys FILE)\n";
        return 2;
    }
    // The option's text is checked when the command line is read.
    const GraphicsRequest graphics =
        graphicsRequestNamed(options.graphics).value_or(GraphicsRequest::automatic);
    // With a model file to save, a stop signal ends the run its own way, so that the file is
    // written once the terminal is restored; without one the signal ends it at once.
    std::optional<StopHold> hold;
    if (options.saveModelFile) hold.emplace();
    std::optional<RunOutcome> outcome;
    const int status = terminal(graphics, [&](Console& console) {
        outcome = runWithOptions(console, options, startModel, startPicks);
        // A stopped run leaves no screen behind for the shell.
        return outcome->stoppedBy != 0 ? 0 : outcome->exitStatus;
    });
    // A run that never started, or that an exception cut short, has no end to save; one whose
    // terminal stopped giving input has, as after a hangup.
    if (!outcome) return status;
    stoppedBy = outcome->stoppedBy;
    return finishRun(options, *outcome, startModel, status);
}

}  // namespace

int runProgramCommandLine(const std::vector<std::string>& words, TerminalRun terminal) {
    const CommandOutputGuard guard;
    const ParsedOptions parsed = parseOptions(words);
    if (!parsed.error.empty()) {
        const std::string suggestion = commandSuggestion(commandTable<CommandProgram::main>, words);
        std::cerr << usageError("quentaro",
                                parsed.error + (suggestion.empty() ? "" : "\n" + suggestion));
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) return writeStandardOutput(usageText(), "the help");
    if (options.version)
        return writeStandardOutput("quentaro " + std::string(programVersion) + "\n", "the version");
    std::vector<std::string> madeDirectories;
    if (const auto problem = prepareOutputs(options, madeDirectories)) {
        reportMadeDirectories(madeDirectories);
        std::cerr << "quentaro: " << *problem << "\n";
        return 2;
    }
    int stoppedBy = 0;
    const int status = runProgramWith(options, terminal, stoppedBy);
    reportMadeDirectories(madeDirectories);
    return endAsStopped(stoppedBy, status);
}

}  // namespace quentaro
