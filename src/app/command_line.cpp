// The getopt_long loop over an option table. getopt's own messages are switched off and said
// again here in its words, so that the caller decides where a refusal is written and a test can
// read it.
#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "text/shown_input.h"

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

// The line after getopt's words for an unknown long option that is a slip of a known one.
std::string suggestionFor(std::span<const OptionForm> options, int result, std::string_view word) {
    if (result != '?' || optopt != 0 || !word.starts_with("--")) return {};
    if (unknownLongOption(options, word).find("ambiguous") != std::string::npos) return {};
    std::vector<std::string_view> names;
    for (const OptionForm& option : options) names.push_back(option.name);
    const std::string_view typed = word.substr(2, word.find('=') - 2);
    const auto closest = closestName(typed, names);
    return closest ? "\n" + suggestionLine("--" + std::string(*closest)) : std::string();
}

// Edits from one word to the other: letters added, left out, changed, or two neighbours swapped.
std::size_t editDistance(std::string_view from, std::string_view to) {
    std::vector<std::vector<std::size_t>> d(from.size() + 1,
                                            std::vector<std::size_t>(to.size() + 1));
    for (std::size_t i = 0; i <= from.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= to.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i)
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t change = from[i - 1] == to[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[from.size()][to.size()];
}

}  // namespace

std::optional<std::string_view> closestName(std::string_view typed,
                                            std::span<const std::string_view> names) {
    // Longer words never reach the names: no table of that size is worth filling.
    constexpr std::size_t longestCompared = 64;
    if (typed.empty() || typed.size() > longestCompared) return std::nullopt;
    std::optional<std::string_view> closest;
    std::size_t best = 0;
    for (const std::string_view name : names) {
        const std::size_t allowed = name.size() >= 6 ? 2 : 1;
        const std::size_t distance = editDistance(typed, name);
        if (distance <= allowed && (!closest || distance < best)) {
            closest = name;
            best = distance;
        }
    }
    return closest;
}

std::string suggestionLine(std::string_view name) {
    return "did you mean '" + std::string(name) + "'?";
}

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
            read.error = shownInput(refusal(options, result, argv[optind - 1])) +
                         suggestionFor(options, result, argv[optind - 1]);
            return read;
        }
        const auto row = static_cast<std::size_t>(rowOfCode(options, result));
        // The message quotes the value, which may hold any bytes.
        read.error = shownInput(found(row, optarg != nullptr ? optarg : ""));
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
