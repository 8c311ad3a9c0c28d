// Parsing of the command line into Options; each option is a row of a table.
#include "app/options.h"

#include <array>
#include <cctype>
#include <functional>

namespace quentaro {
namespace {

using Setter = std::function<std::string(Options&, const std::string&)>;

struct OptionRow {
    std::string_view name;
    bool takesValue;
    Setter set;
};

std::string setDrive(Options& options, const std::string& value) {
    if (value.size() < 3 || value[1] != '=' || !std::isalpha(static_cast<unsigned char>(value[0])))
        return "--drive takes LETTER=DIRECTORY, not '" + value + "'";
    options.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])))] =
        value.substr(2);
    return {};
}

std::string setGraphics(Options& options, const std::string& value) {
    constexpr std::array<std::string_view, 5> ways{"auto", "kitty", "iterm", "sixel", "cells"};
    for (std::string_view way : ways)
        if (value == way) {
            options.graphics = value;
            return {};
        }
    return "--graphics takes auto, kitty, iterm, sixel or cells, not '" + value + "'";
}

const std::array<OptionRow, 9>& optionTable() {
    static const std::array<OptionRow, 9> table{{
        {"--keys", true,
         [](Options& o, const std::string& v) {
             o.keysFile = v;
             return std::string();
         }},
        {"--plots", true,
         [](Options& o, const std::string& v) {
             o.plotsDirectory = v;
             return std::string();
         }},
        {"--svg", true,
         [](Options& o, const std::string& v) {
             o.svgDirectory = v;
             return std::string();
         }},
        {"--model", true,
         [](Options& o, const std::string& v) {
             o.modelFile = v;
             return std::string();
         }},
        {"--save-model", true,
         [](Options& o, const std::string& v) {
             o.saveModelFile = v;
             return std::string();
         }},
        {"--drive", true, setDrive},
        {"--graphics", true, setGraphics},
        {"--help", false,
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--version", false,
         [](Options& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
    }};
    return table;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        std::string name = arguments[at];
        std::string value;
        bool valueGiven = false;
        if (const auto equals = name.find('=');
            name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
            valueGiven = true;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& candidate : optionTable())
            if (candidate.name == name) row = &candidate;
        if (row == nullptr) {
            parsed.error = "unknown option '" + arguments[at] + "' (try --help)";
            return parsed;
        }
        if (row->takesValue && !valueGiven) {
            if (at + 1 >= arguments.size()) {
                parsed.error = "option " + name + " needs a value";
                return parsed;
            }
            value = arguments[++at];
        } else if (!row->takesValue && valueGiven) {
            parsed.error = "option " + name + " takes no value";
            return parsed;
        }
        parsed.error = row->set(parsed.options, value);
        if (!parsed.error.empty()) return parsed;
    }
    return parsed;
}

std::string usageText() {
    return "Usage: quentaro [OPTION]...\n"
           "       quentaro times MODEL [OPTION]...   (see quentaro times --help)\n"
           "       quentaro fit PICKS [OPTION]...     (see quentaro fit --help)\n"
           "Seismic refraction modelling: plots the time-distance lines of a layered model\n"
           "over arrival-time picks. Run it in a terminal of at least 80 x 25.\n"
           "\n"
           "  --keys FILE         read the keys from FILE instead of the keyboard; when they run\n"
           "                      out, print the screen as it stands\n"
           "  --plots DIR         save every model display as DIR/plot-NNN.png\n"
           "  --svg DIR           save every model display as DIR/plot-NNN.svg\n"
           "  --model FILE        start with the model parameters of FILE (TOML)\n"
           "  --save-model FILE   write the model parameters held at the end to FILE\n"
           "  --drive X=DIR       let drive letter X name directory DIR (A: is the start "
           "directory)\n"
           "  --graphics WAY      show the plot as auto, kitty, iterm, sixel or cells\n"
           "  --help              show this help and end\n"
           "  --version           show the version and end\n";
}

}  // namespace quentaro
