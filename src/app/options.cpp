// The program's options as a table, one row per option: how each is written, its line of
// --help, and what it sets. The command line is read by the getopt_long loop of command_line.
#include "app/options.h"

#include <array>
#include <cctype>

#include "app/command_line.h"
#include "app/command_table.h"
#include "app/geometry_option.h"
#include "app/shot_options.h"
#include "render/graphics_way.h"
#include "text/shown_input.h"

namespace quentaro {
namespace {

// Reads the program's own command line into Options and writes its help from the same table of
// rows. Each setter returns an empty string or the words of its refusal. parseOptions lets the
// table reader fill the options first, then makes the checks that need the whole line, and keeps
// the first fault it meets. Its caller has to look at `error` before using the options, which may
// be partly filled.
std::string setDrive(Options& options, const std::string& value) {
    // The length test comes first, so that both characters can be read, and it also refuses "C=",
    // which names no directory. The cast matters because isalpha is undefined for a negative char.
    if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])))
        return "--drive takes LETTER=DIRECTORY, not '" + value + "'";
    // "c=data" and "C=data" both set the entry C, and a letter given again replaces its directory.
    options.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])))] =
        value.substr(2);
    return {};
}

std::string setGraphics(Options& options, const std::string& value) {
    // Only checked here: the options keep the text itself, not the way it names.
    if (!graphicsRequestNamed(value)) {
        return "--graphics takes " + graphicsRequestNameList() + ", not '" + value + "'";
    }
    options.graphics = value;
    return {};
}

using Row = OptionRow<Options>;

constexpr std::array ownRows{
    valueRow<&Options::keysFile>({"keys", '\0', "FILE",
                                  "read the keys from FILE instead of the keyboard;\n"
                                  "when they run out, print the screen as it stands"}),
    valueRow<&Options::plotsDirectory>(
        {"plots", '\0', "DIR", "save every model display as DIR/plot-NNN.png"}),
    valueRow<&Options::svgDirectory>(
        {"svg", '\0', "DIR", "save every model display as DIR/plot-NNN.svg"}),
    valueRow<&Options::modelFile>(
        {"model", '\0', "FILE", "start with the model parameters of FILE (TOML)"}),
    valueRow<&Options::saveModelFile>(
        {"save-model", '\0', "FILE", "write the model parameters held at the end to FILE"}),
    valueRow<&Options::picksFile>({"picks", '\0', "FILE",
                                   "start with the picks of FILE (.PTF or .sgt) in the\n"
                                   "pick table, as loading it would put them there"}),
    Row{{"drive", '\0', "X=DIR",
         "let drive letter X name directory DIR\n(A: is the start directory)"},
        setDrive},
    Row{{"graphics", '\0', "WAY", "show the plot as auto, kitty, iterm, sixel or cells"},
        setGraphics},
    Row{{"geometry", '\0', "NAME",
         "compute the model as classic or exact; by default\n"
         "the --model file's, else classic"},
        [](Options& o, const std::string& v) { return takeGeometry(o.geometry, v); }},
};

// Kept apart from ownRows so that the shot options can stand between them in the joined table,
// with help and version last.
constexpr std::array endRows{
    helpRow<Options>(),
    flagRow<&Options::version>({"version", 'V', "", "show the version and end"}),
};

const auto optionTable = joinedRows(ownRows, shotOptionRows<Options>(), endRows);

// The last paragraph of the help.
constexpr const char* exitStatusHelp =
    "\n"
    "Exit status:\n"
    "  0  after the exit question, or when the keys of --keys run out\n"
    "  1  after the general error stop (the error number stays on the screen)\n"
    "  2  a bad command line, no usable terminal, a key file, a model file or a\n"
    "     pick file that cannot be read, or output that could not be written (the\n"
    "     help, the screen of --keys, a plot file of --plots or --svg, the model file\n"
    "     of --save-model: each is named on standard error)\n"
    "The subcommands say theirs in their help.\n";

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    ReadArguments read = readOptionTable(optionTable, arguments, parsed.options);
    parsed.error = std::move(read.error);
    // Each check runs only while there is no error, so a fault found by the reader is not covered
    // by a later one.
    if (parsed.error.empty() && !read.operands.empty())
        parsed.error = "extra operand '" + shownInput(read.operands.front()) + "'";
    // Made after the whole line is read, so --forward-shot may stand before or after --picks.
    if (parsed.error.empty() && !parsed.options.choice.empty() && !parsed.options.picksFile)
        parsed.error =
            "--forward-shot, --reverse-shot and --geophones choose the shots of a --picks file";
    return parsed;
}

// The synopses, the command summaries and the options come from their tables; only the description
// and the exit statuses are fixed text.
std::string usageText() {
    return "Usage: quentaro [OPTION]...\n" +
           commandSynopsisLines(commandTable<CommandProgram::main>) +
           "Seismic refraction modelling: plots the time-distance lines of a layered model\n"
           "over arrival-time picks. Run it in a terminal of at least 80 x 25.\n"
           "\n"
           "Commands:\n" +
           commandSummaryLines(commandTable<CommandProgram::main>) + "\n" +
           optionHelp(optionTable) + std::string(exitStatusHelp);
}

}  // namespace quentaro
