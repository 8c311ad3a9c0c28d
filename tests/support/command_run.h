// Runs a subcommand in the test process as main would, catching what it writes on standard
// output and standard error.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_call.h"

namespace quentaro::testing {

struct CommandRun {
    int status;
    std::string out;
    std::string errors;
};

using Command = int (*)(const CommandCall& call);

inline CommandRun runCommand(Command command, const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = command({arguments, out, errors});
    return {status, out.str(), errors.str()};
}

}  // namespace quentaro::testing
