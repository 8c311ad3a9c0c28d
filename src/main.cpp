// The program's entry: options, the choice of front end (a terminal, or scripted keys), run.
#include <unistd.h>

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/fit_command.h"
#include "app/options.h"
#include "app/program_run.h"
#include "app/times_command.h"
#include "exchange/text_files.h"
#include "plot/plot_files.h"
#include "term/terminal_run.h"

namespace {

using Subcommand = int (*)(const std::vector<std::string>&);

struct SubcommandRow {
    std::string_view name;
    Subcommand run;
};

// A first argument that names a subcommand hands the rest of the command line to it.
constexpr std::array<SubcommandRow, 2> subcommands{{
    {"times", quentaro::runTimesCommand},
    {"fit", quentaro::runFitCommand},
}};

// The end of a run: the --save-model file, written once the terminal is given back.
int finishRun(const quentaro::Options& options, const quentaro::RunOutcome& outcome,
              const std::optional<quentaro::ModelFile>& startModel, int status) {
    try {
        quentaro::saveEndModel(options, outcome, startModel);
    } catch (const quentaro::FileError& error) {
        std::cerr << "quentaro: " << error.what() << "\n";
        return 2;
    }
    return status;
}

int runWithScriptedKeys(const quentaro::Options& options,
                        const std::optional<quentaro::ModelFile>& startModel) {
    std::ifstream file(*options.keysFile, std::ios::binary);
    std::stringstream bytes;
    if (file) bytes << file.rdbuf();
    if (!file || file.bad()) {
        std::cerr << "quentaro: cannot read key file '" << *options.keysFile << "'\n";
        return 2;
    }
    quentaro::ScriptedKeys keys(bytes.str());
    quentaro::NoDisplay display;
    quentaro::Console console(keys, display);
    const quentaro::RunOutcome outcome = quentaro::runWithOptions(console, options, startModel);
    std::cout << quentaro::screenAsText(console);
    return finishRun(options, outcome, startModel, outcome.keysRanOut ? 0 : outcome.exitStatus);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty())
        for (const SubcommandRow& row : subcommands)
            if (arguments.front() == row.name)
                return row.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    const quentaro::ParsedOptions parsed = quentaro::parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "quentaro: " << parsed.error << "\n";
        return 2;
    }
    const quentaro::Options& options = parsed.options;
    if (options.help) {
        std::cout << quentaro::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "quentaro 1.0\n";
        return 0;
    }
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
    try {
        startModel = quentaro::readStartModel(options);
    } catch (const quentaro::FileError& error) {
        std::cerr << "quentaro: " << error.what() << "\n";
        return 2;
    }
    if (options.keysFile) return runWithScriptedKeys(options, startModel);
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::cerr
            << "quentaro: standard input and output must be a terminal (or use --keys FILE)\n";
        return 2;
    }
    // The option's text is checked when the command line is read.
    const quentaro::GraphicsRequest graphics = quentaro::graphicsRequestNamed(options.graphics)
                                                   .value_or(quentaro::GraphicsRequest::automatic);
    std::optional<quentaro::RunOutcome> outcome;
    const int status = quentaro::runInTerminal(
        graphics, [&options, &startModel, &outcome](quentaro::Console& console) {
            outcome = quentaro::runWithOptions(console, options, startModel);
            return outcome->exitStatus;
        });
    // A run the terminal cut short has no end to save.
    return outcome ? finishRun(options, *outcome, startModel, status) : status;
}
