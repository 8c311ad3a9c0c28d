// The program's entry: options, the choice of front end (a terminal, or scripted keys), run.
#include <unistd.h>

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_line.h"
#include "app/convert_command.h"
#include "app/options.h"
#include "app/program_run.h"
#include "app/version.h"
#include "plot/plot_files.h"
#include "render/screen_text.h"
#include "term/terminal_run.h"

namespace {

// Commands that do one job and end, named by the first argument: `quentaro convert IN OUT`.
struct Subcommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);
};

constexpr std::array<Subcommand, 1> subcommands{{
    {"convert", quentaro::runConvertCommand},
}};

const Subcommand* subcommandNamed(int argc, char** argv) {
    if (argc < 2) return nullptr;
    for (const Subcommand& subcommand : subcommands)
        if (subcommand.name == argv[1]) return &subcommand;
    return nullptr;
}

int runWithScriptedKeys(const quentaro::Options& options) {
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
    const quentaro::RunOutcome outcome = quentaro::runWithOptions(console, options);
    std::cout << quentaro::screenAsText(console);
    return outcome.keysRanOut ? 0 : outcome.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
    if (const Subcommand* subcommand = subcommandNamed(argc, argv))
        return subcommand->run(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                               std::cerr);
    const quentaro::ParsedOptions parsed =
        quentaro::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << quentaro::usageError("quentaro", parsed.error);
        return 2;
    }
    const quentaro::Options& options = parsed.options;
    if (options.help) {
        std::cout << quentaro::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "quentaro " << quentaro::programVersion << "\n";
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
    if (options.keysFile) return runWithScriptedKeys(options);
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::cerr
            << "quentaro: standard input and output must be a terminal (or use --keys FILE)\n";
        return 2;
    }
    // The option's text is checked when the command line is read.
    const quentaro::GraphicsRequest graphics = quentaro::graphicsRequestNamed(options.graphics)
                                                   .value_or(quentaro::GraphicsRequest::automatic);
    return quentaro::runInTerminal(graphics, [&options](quentaro::Console& console) {
        return quentaro::runWithOptions(console, options).exitStatus;
    });
}
