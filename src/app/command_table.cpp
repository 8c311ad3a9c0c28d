// Finding a command's row by its name, and the commands' lines of the program's help.
#include "app/command_table.h"

#include <algorithm>

namespace quentaro {

// Lays out the commands' help and looks up a row by name, each by plain passes over the table in
// its own order. Both help builders go through it twice, first for the widest entry and then to
// pad each one to that width plus two, so that the second column lines up. Measuring and printing
// must use the same text, or the unsigned padding count could wrap.
std::string commandSynopsisLines(std::span<const Command> table) {
    const auto synopsis = [](const Command& command) {
        return "quentaro " + std::string(command.name) + " " + std::string(command.operands) +
               " [OPTION]...";
    };
    std::size_t width = 0;
    for (const Command& command : table) width = std::max(width, synopsis(command).size());
    std::string lines;
    for (const Command& command : table) {
        const std::string shown = synopsis(command);
        lines += "       " + shown + std::string(width + 2 - shown.size(), ' ') + "(see quentaro " +
                 std::string(command.name) + " --help)\n";
    }
    return lines;
}

std::string commandSummaryLines(std::span<const Command> table) {
    std::size_t width = 0;
    // With "convert" the longest at 7 letters, "times" gets 7 + 2 - 5 = 4 spaces after it.
    for (const Command& command : table) width = std::max(width, command.name.size());
    std::string lines;
    for (const Command& command : table)
        lines += "  " + std::string(command.name) +
                 std::string(width + 2 - command.name.size(), ' ') + std::string(command.summary) +
                 "\n";
    return lines;
}

// The pointer leads into the table's own storage, so it is good only while that lives; of two rows
// with one name the first wins.
const Command* commandNamed(std::span<const Command> table, std::string_view name) {
    for (const Command& command : table)
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace quentaro
