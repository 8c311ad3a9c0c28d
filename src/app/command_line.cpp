// The getopt_long loop over an option table. getopt's own messages are switched off and said
// again here in its words, so that the caller decides where a refusal is written and a test can
// read it.
#include "app/command_line.h"

#include <getopt.h>

#include <string_view>

namespace quentaro {
namespace {

// The value getopt_long returns for a row: its letter, or a number beyond every character.
constexpr int longOnlyBase = 256;

int rowCode(const OptionForm& option, std::size_t row) {
    return option.letter != '\0' ? static_cast<unsigned char>(option.letter)
                                 : longOnlyBase + static_cast<int>(row);
}

std::ptrdiff_t rowOfCode(std::span<const OptionForm> options, int code) {
    for (std::size_t row = 0; row < options.size(); ++row)
        if (rowCode(options[row], row) == code) return static_cast<std::ptrdiff_t>(row);
    return -1;
}

// The short options for getopt: a leading ':' so that a missing value is told apart from an
// unknown option.
std::string shortOptions(std::span<const OptionForm> options) {
    std::string letters = ":";
    for (const OptionForm& option : options)
        if (option.letter != '\0') {
            letters += option.letter;
            if (!option.valueName.empty()) letters += ':';
        }
    return letters;
}

struct LongOptions {
    std::vector<std::string> names;  // owns the texts the entries point to
    std::vector<option> entries;
};

LongOptions longOptions(std::span<const OptionForm> options) {
    LongOptions table;
    table.names.reserve(options.size());
    for (std::size_t row = 0; row < options.size(); ++row) {
        table.names.emplace_back(options[row].name);
        table.entries.push_back({table.names.back().c_str(),
                                 options[row].valueName.empty() ? no_argument : required_argument,
                                 nullptr, rowCode(options[row], row)});
    }
    table.entries.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// An unknown long option, or a prefix of more than one: getopt tells both as code 0.
std::string unknownLongOption(std::span<const OptionForm> options, std::string_view word) {
    const std::string_view typed = word.substr(2, word.find('=') - 2);
    std::string possibilities;
    for (const OptionForm& option : options)
        if (option.name.starts_with(typed))
            possibilities += " '--" + std::string(option.name) + "'";
    if (possibilities.find(' ', 1) != std::string::npos)
        return "option '" + std::string(word) + "' is ambiguous; possibilities:" + possibilities;
    return "unrecognized option '" + std::string(word) + "'";
}

std::string quotedLetter(int code) {
    return "'" + std::string(1, static_cast<char>(code)) + "'";
}

// What getopt refused: `result` is ':' or '?', `word` the argument it was reading.
std::string refusal(std::span<const OptionForm> options, int result, std::string_view word) {
    const std::ptrdiff_t row = rowOfCode(options, optopt);
    const bool longForm = word.starts_with("--");
    const std::string name = row >= 0 ? "--" + std::string(options[row].name) : std::string();
    if (result == ':')
        return longForm ? "option '" + name + "' requires an argument"
                        : "option requires an argument -- " + quotedLetter(optopt);
    if (optopt == 0) return unknownLongOption(options, word);
    if (longForm && row >= 0) return "option '" + name + "' doesn't allow an argument";
    return "invalid option -- " + quotedLetter(optopt);
}

}  // namespace

ReadArguments readArguments(std::span<const OptionForm> options,
                            const std::vector<std::string>& arguments, const OptionFound& found) {
    // getopt_long reorders the vector it is given and keeps its place in globals of the C
    // library: it gets copies, and optind = 0 starts it afresh for every command line.
    std::vector<std::string> words{"quentaro"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    const std::string letters = shortOptions(options);
    const LongOptions table = longOptions(options);

    ReadArguments read;
    opterr = 0;
    optind = 0;
    for (int result; (result = getopt_long(argc, argv.data(), letters.c_str(), table.entries.data(),
                                           nullptr)) != -1;) {
        if (result == ':' || result == '?') {
            read.error = refusal(options, result, argv[optind - 1]);
            return read;
        }
        const auto row = static_cast<std::size_t>(rowOfCode(options, result));
        read.error = found(row, optarg != nullptr ? optarg : "");
        if (!read.error.empty()) return read;
    }
    for (int at = optind; at < argc; ++at) read.operands.emplace_back(argv[at]);
    return read;
}

std::string optionHelpLine(const OptionForm& option) {
    // The descriptions start in one column, as in the help of the GNU tools.
    constexpr std::size_t descriptionColumn = 24;
    std::string line = option.letter != '\0' ? std::string("  -") + option.letter + ", " : "      ";
    line += "--" + std::string(option.name);
    if (!option.valueName.empty()) line += " " + std::string(option.valueName);
    line += line.size() + 2 <= descriptionColumn ? std::string(descriptionColumn - line.size(), ' ')
                                                 : "\n" + std::string(descriptionColumn, ' ');
    for (const char character : option.help)
        line += character == '\n' ? "\n" + std::string(descriptionColumn, ' ')
                                  : std::string(1, character);
    return line + "\n";
}

std::string usageError(std::string_view command, std::string_view message) {
    return std::string(command) + ": " + std::string(message) + "\nTry '" + std::string(command) +
           " --help'.\n";
}

}  // namespace quentaro
