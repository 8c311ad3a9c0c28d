// The getopt_long loop over an option table: what it takes, in which order, and its refusals in
// getopt's words; and the --help lines made from the same table.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace quentaro {
namespace {

// Two long options sharing a prefix, a short option with a value, and flags.
constexpr std::array<OptionForm, 5> options{{
    {"plots", '\0', "DIR", "plots"},
    {"place", '\0', "X", "place"},
    {"output", 'o', "FILE", "output"},
    {"help", 'h', "", "help"},
    {"verbose", 'v', "", "verbose"},
}};

// One reading flattened to plain strings, so that a single comparison checks the values, their
// number and their order.
struct Reading {
    std::string found;  // "name=value;" for every option, in order
    // A flag shows up with an empty value, as in "help=;", which looks the same as an option given
    // an empty one, "plots=;".
    std::string operands;
    std::string error;
};

// Reads the words against the table above and keeps what came back. The callback gets the option's
// row in the table and its value, and answers with an error text; an empty text lets the reading
// go on.
Reading readWords(const std::vector<std::string>& arguments) {
    Reading reading;
    const ReadArguments read =
        readArguments(options, arguments, [&](std::size_t row, const std::string& value) {
            // Recorded before the value is judged, so a refused value still appears in `found`.
            reading.found += std::string(options[row].name) + "=" + value + ";";
            // The value goes back raw, control bytes included; the refusals test expects them
            // escaped in the final error, so the escaping has to happen after this callback
            // returns.
            if (value.starts_with("bad")) return "bad value '" + value + "'";
            // Both branches are spelled as std::string because the lambda's return type is deduced
            // and has to agree with the return above.
            return value == "refused" ? std::string("refused value") : std::string();
        });
    for (const std::string& operand : read.operands) reading.operands += operand + ";";
    reading.error = read.error;
    return reading;
}

// A long name may be cut to any prefix that fits one option: "--plo" can only be plots, since
// place parts from it at the third letter. In "-vo f" the last letter of the cluster takes the
// next word as its value. Options are still found after an operand, "--" turns all that follows
// into operands, and a lone "-" is an ordinary word, either a value or an operand.
TEST(CommandLineReading, OptionsValuesAndOperandsAreTakenInOrder) {
    const struct {
        std::vector<std::string> arguments;
        const char* found;
        const char* operands;
    } cases[] = {
        {{}, "", ""},
        {{"--plots=a", "--place", "b"}, "plots=a;place=b;", ""},
        {{"--plo", "a", "--pla=b"}, "plots=a;place=b;", ""},
        {{"--plots="}, "plots=;", ""},
        {{"-o", "f", "-ofile", "--output", "-"}, "output=f;output=file;output=-;", ""},
        {{"-hv"}, "help=;verbose=;", ""},
        {{"-vo", "f"}, "verbose=;output=f;", ""},
        {{"in", "--verbose", "out"}, "verbose=;", "in;out;"},
        {{"--", "--help", "-v"}, "", "--help;-v;"},
        {{"-v", "-", "x"}, "verbose=;", "-;x;"},
        {{"--h"}, "help=;", ""},
    };
    for (const auto& c : cases) {
        const Reading reading = readWords(c.arguments);
        const std::string words = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(reading.error, "") << words;
        EXPECT_EQ(reading.found, c.found) << words;
        EXPECT_EQ(reading.operands, c.operands) << words;
    }
}

// A prefix that fits one option is reported by its full name, so "--plo" is refused as '--plots',
// while an ambiguous or unknown word is quoted as typed, with its "=value". The two cases pairing
// "--plots=refused" with "--frobnicate" differ only in order, and whichever comes first gives the
// error. "--opt" gets no suggestion, being three letters short of output.
TEST(CommandLineReading, RefusalsUseGetoptsWordsAndStopAtTheFirst) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--plots"}, "option '--plots' requires an argument"},
        {{"--plo"}, "option '--plots' requires an argument"},
        {{"-o"}, "option requires an argument -- 'o'"},
        {{"-vo"}, "option requires an argument -- 'o'"},
        {{"--pl"}, "option '--pl' is ambiguous; possibilities: '--plots' '--place'"},
        {{"--pl=x"}, "option '--pl=x' is ambiguous; possibilities: '--plots' '--place'"},
        {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
        {{"--frob=1"}, "unrecognized option '--frob=1'"},
        {{"--help=yes"}, "option '--help' doesn't allow an argument"},
        {{"--he=yes"}, "option '--help' doesn't allow an argument"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-vx"}, "invalid option -- 'x'"},
        {{"--plots=refused", "--frobnicate"}, "refused value"},
        {{"--frobnicate", "--plots=refused"}, "unrecognized option '--frobnicate'"},
        // A slip of a known name gets getopt's words and the name on a line of its own.
        {{"--outptu"}, "unrecognized option '--outptu'\ndid you mean '--output'?"},
        {{"--verbsoe=1"}, "unrecognized option '--verbsoe=1'\ndid you mean '--verbose'?"},
        {{"--plts", "x"}, "unrecognized option '--plts'\ndid you mean '--plots'?"},
        {{"--hlp"}, "unrecognized option '--hlp'\ndid you mean '--help'?"},
        {{"--opt"}, "unrecognized option '--opt'"},
        // The words quoted are shown with their control bytes escaped.
        {{"--\x1b[2J"}, "unrecognized option '--\\x1b[2J'"},
        {{"--plots=bad\x1b]0;x\x07"}, "bad value 'bad\\x1b]0;x\\x07'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readWords(c.arguments).error, c.error) << ::testing::PrintToString(c.arguments);
}

// The words that find a name are one letter too long or short, or have two neighbours swapped. A
// mere beginning is not enough: "conv" is three letters short of convert.
TEST(CommandLineReading, TheClosestNameIsAtMostOneOrTwoEditsAway) {
    constexpr std::array<std::string_view, 4> names{"convert", "times", "fit", "geometry"};
    const struct {
        std::string_view typed;
        std::optional<std::string_view> closest;
    } cases[] = {
        {"fitt", "fit"},           {"fi", "fit"},
        {"tims", "times"},         {"timse", "times"},
        {"covnert", "convert"},    {"conevrt", "convert"},
        {"geomtery", "geometry"},  {"geo", std::nullopt},
        {"xyz", std::nullopt},     {"", std::nullopt},
        {"fitness", std::nullopt}, {"conv", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(closestName(c.typed, names), c.closest) << c.typed;
    // The longest name has 8 letters, so length alone puts this word at least 99992 edits away.
    EXPECT_EQ(closestName(std::string(100000, 'f'), names), std::nullopt);
}

// getopt keeps its place between calls; a second command line must be read from its start.
TEST(CommandLineReading, EveryCommandLineIsReadAfresh) {
    // This reading ends in a refusal inside a cluster; a place kept from it would make the next
    // ones miss "-h" or the operand.
    EXPECT_EQ(readWords({"-vx"}).error, "invalid option -- 'x'");
    EXPECT_EQ(readWords({"-h", "in"}).found, "help=;");
    EXPECT_EQ(readWords({"-h", "in"}).operands, "in;");
}

// Descriptions start at column 24, and so do their continuation lines. "  -h, --help" fills 12
// columns and is padded by 12; the long option with its value fills 32, past the column, so its
// text moves to a line of its own.
TEST(CommandLineReading, HelpLinesAlignTheDescriptions) {
    EXPECT_EQ(optionHelpLine({"help", 'h', "", "show this help"}),
              "  -h, --help            show this help\n");
    EXPECT_EQ(optionHelpLine({"keys", '\0', "FILE", "read keys\nfrom FILE"}),
              "      --keys FILE       read keys\n"
              "                        from FILE\n");
    EXPECT_EQ(optionHelpLine({"a-very-long-option", '\0', "VALUE", "text"}),
              "      --a-very-long-option VALUE\n"
              "                        text\n");
}

// The first argument is used twice, as the prefix and in the hint, so a subcommand's error points
// to that subcommand's own help.
TEST(CommandLineReading, AUsageErrorSaysWhereHelpIsFound) {
    EXPECT_EQ(usageError("quentaro", "invalid option -- 'x'"),
              "quentaro: invalid option -- 'x'\nTry 'quentaro --help'.\n");
    EXPECT_EQ(usageError("quentaro fit", "extra operand 'b'"),
              "quentaro fit: extra operand 'b'\nTry 'quentaro fit --help'.\n");
}

}  // namespace
}  // namespace quentaro
