// What a command is handed when its program runs it: the arguments after its name, the two
// output streams, and the terminal front end, which only the programs' entries hold.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "render/graphics_way.h"

namespace quentaro {

// Runs `program` on a console shown in the terminal and returns its status (term/'s
// runInTerminal, handed down by the entry).
using TerminalRun = int (*)(GraphicsRequest graphics, const std::function<int(Console&)>& program);

struct CommandCall {
    const std::vector<std::string>& arguments;
    std::ostream& out;
    std::ostream& errors;
    TerminalRun terminal = nullptr;  // set by the entry for a command whose row needs it
};

}  // namespace quentaro
