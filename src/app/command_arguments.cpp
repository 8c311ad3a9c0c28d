// getopt_long over a copy of the arguments (it reorders them), started afresh for every call
// and silent: the faults are given back as text for the command to report.
#include "app/command_arguments.h"

namespace quentaro {

CommandArguments readCommandArguments(const std::vector<std::string>& arguments,
                                      const char* shortOptions, const option* longOptions) {
    std::vector<std::string> copies{"quentaro"};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& copy : copies) argv.push_back(copy.data());
    argv.push_back(nullptr);
    const std::string optionString = std::string(":") + shortOptions;
    const int argc = static_cast<int>(copies.size());
    CommandArguments result;
    optind = 0;  // makes glibc start over
    opterr = 0;
    for (;;) {
        const int value =
            getopt_long(argc, argv.data(), optionString.c_str(), longOptions, nullptr);
        if (value == -1) break;
        const std::string given = argv[static_cast<std::size_t>(optind - 1)];
        if (value == '?') {
            result.error = "unknown option '" +
                           (optopt != 0 ? "-" + std::string(1, static_cast<char>(optopt)) : given) +
                           "'";
            return result;
        }
        if (value == ':') {
            result.error = "option '" + given + "' needs a value";
            return result;
        }
        result.options.emplace_back(value, optarg != nullptr ? optarg : "");
    }
    for (int at = optind; at < argc; ++at)
        result.operands.push_back(argv[static_cast<std::size_t>(at)]);
    return result;
}

}  // namespace quentaro
