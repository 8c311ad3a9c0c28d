// The command line of a subcommand, read with getopt_long: its options in order and its
// operands, or the first fault in words.
#pragma once

#include <getopt.h>

#include <string>
#include <utility>
#include <vector>

namespace quentaro {

struct CommandArguments {
    std::vector<std::pair<int, std::string>> options;  // getopt_long's value and the argument
    std::vector<std::string> operands;
    std::string error;  // empty when the command line was understood
};

// `shortOptions` as for getopt ("o:"); `longOptions` ends with a row of zeros.
CommandArguments readCommandArguments(const std::vector<std::string>& arguments,
                                      const char* shortOptions, const option* longOptions);

}  // namespace quentaro
