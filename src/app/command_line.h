// Reading a command's arguments with getopt_long from a table of options, in the conventions of
// GNU programs (short and long forms, "--opt=value" and "--opt value", unambiguous prefixes, "--"
// ending the options), with getopt's own wording for what it refuses; and the option lines of
// --help made from the same table, so that the help and the parser never disagree.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro {

struct OptionForm {
    std::string_view name;       // the long form, without "--"
    char letter = '\0';          // the short form; '\0' when there is none
    std::string_view valueName;  // how --help names the value ("FILE"); empty: takes none
    std::string_view help;       // its description in --help; '\n' starts another line
};

// One option of --help: "  -h, --help          TEXT", or "      --keys FILE     TEXT".
std::string optionHelpLine(const OptionForm& option);

// A command's option: how it is written, and what it does to the command's settings (the text
// returned is an error message, empty when the value was taken).
template <class Settings>
struct OptionRow {
    OptionForm form;
    std::string (*apply)(Settings& settings, const std::string& value);
};

// Called for every option in the order given, with its row in the table and its value ("" for
// an option that takes none); returns an error message, or empty to go on.
using OptionFound = std::function<std::string(std::size_t row, const std::string& value)>;

struct ReadArguments {
    std::vector<std::string> operands;  // the arguments that are not options, in order
    // The first problem, without the program's name; for an unknown long option close to a
    // known one, getopt's words and a second line with the suggestion.
    std::string error;
};

ReadArguments readArguments(std::span<const OptionForm> options,
                            const std::vector<std::string>& arguments, const OptionFound& found);

// The settings type of a member pointer: Options for &Options::keysFile.
template <class Member>
struct SettingsOf;
template <class Settings, class Value>
struct SettingsOf<Value Settings::*> {
    using type = Settings;
};

// A row that only stores its value in the member `Field` (a string, or an optional one).
template <auto Field>
constexpr OptionRow<typename SettingsOf<decltype(Field)>::type> valueRow(OptionForm form) {
    using Settings = typename SettingsOf<decltype(Field)>::type;
    return {form, [](Settings& settings, const std::string& value) {
                settings.*Field = value;
                return std::string();
            }};
}

// A row of an option without a value that sets the flag `Field`.
template <auto Field>
constexpr OptionRow<typename SettingsOf<decltype(Field)>::type> flagRow(OptionForm form) {
    using Settings = typename SettingsOf<decltype(Field)>::type;
    return {form, [](Settings& settings, const std::string&) {
                settings.*Field = true;
                return std::string();
            }};
}

// The -h/--help row of every command; its settings hold a `help` flag.
template <class Settings>
constexpr OptionRow<Settings> helpRow() {
    return flagRow<&Settings::help>({"help", 'h', "", "show this help and end"});
}

// Reads the arguments by the rows' forms and hands each option found to its row's `apply`.
template <class Settings, std::size_t N>
ReadArguments readOptionTable(const std::array<OptionRow<Settings>, N>& rows,
                              const std::vector<std::string>& arguments, Settings& settings) {
    std::array<OptionForm, N> forms;
    for (std::size_t row = 0; row < N; ++row) forms[row] = rows[row].form;
    return readArguments(forms, arguments, [&](std::size_t row, const std::string& value) {
        return rows[row].apply(settings, value);
    });
}

// One table made of several, in their order: a command's own rows and rows shared by commands.
template <class Row, std::size_t... N>
constexpr std::array<Row, (N + ...)> joinedRows(const std::array<Row, N>&... parts) {
    std::array<Row, (N + ...)> rows{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), rows.begin() + static_cast<std::ptrdiff_t>(at)),
      at += N),
     ...);
    return rows;
}

// The option lines of --help, in the table's order.
template <class Settings, std::size_t N>
std::string optionHelp(const std::array<OptionRow<Settings>, N>& rows) {
    std::string lines;
    for (const OptionRow<Settings>& row : rows) lines += optionHelpLine(row.form);
    return lines;
}

// The name among `names` that `typed` is most likely a slip of: at most one edit away (a letter
// added, left out, changed, or two swapped), two for names of six letters or more; nothing when
// none is that close.
std::optional<std::string_view> closestName(std::string_view typed,
                                            std::span<const std::string_view> names);

// The line that follows a refusal of an unknown name: "did you mean 'fit'?".
std::string suggestionLine(std::string_view name);

// The two lines a refused command line ends with: "quentaro: MESSAGE" and where help is found.
// `command` is "quentaro" or "quentaro SUBCOMMAND".
std::string usageError(std::string_view command, std::string_view message);

}  // namespace quentaro
