// The commands' one way in: the row found by name, its output held, its status returned.
#include "app/command_dispatch.h"

#include <iostream>

#include "app/command_line.h"
#include "app/solver_handoff.h"
#include "host/standard_error.h"
#include "host/standard_output.h"

namespace quentaro {

std::optional<int> runNamedCommand(std::span<const Command> table,
                                   const std::vector<std::string>& words, TerminalRun terminal) {
    const Command* command = words.empty() ? nullptr : commandNamed(table, words.front());
    if (command == nullptr) return std::nullopt;
    const CommandOutputGuard guard;
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    if (command->run == nullptr) {
        // Only the program itself hands on; in quentaro-fit its commands are none of this one's.
        if (command->program != CommandProgram::solver) return std::nullopt;
        return handToSolverProgram(command->name, arguments, std::cerr);
    }
    HeldStandardOutput out;
    const TerminalRun given = command->needs == CommandNeeds::terminal ? terminal : nullptr;
    const int status = command->run({arguments, out.stream(), std::cerr, given});
    return out.finish("standard output", status);
}

std::string commandSuggestion(std::span<const Command> table,
                              const std::vector<std::string>& words) {
    if (words.empty() || words.front().starts_with('-')) return {};
    std::vector<std::string_view> names;
    for (const Command& command : table) names.push_back(command.name);
    const auto closest = closestName(words.front(), names);
    return closest ? suggestionLine(*closest) : std::string();
}

}  // namespace quentaro
