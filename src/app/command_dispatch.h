// What both programs' entries do with a command line that starts with a command's name: the
// command run with its standard output held and written whole, or handed to the program that
// runs it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/command_call.h"
#include "app/command_table.h"

namespace quentaro {

// Runs the command named by the first of `words` (the program's arguments) from `table`, or
// hands it to quentaro-fit where the table holds no run for a command of the solver's program,
// and returns its exit status; nothing when the first word names no command that this program
// runs or hands on.
std::optional<int> runNamedCommand(std::span<const Command> table,
                                   const std::vector<std::string>& words, TerminalRun terminal);

// For a first word that is a slip of a command's name, the line that names it ("did you mean
// 'fit'?"); empty otherwise.
std::string commandSuggestion(std::span<const Command> table,
                              const std::vector<std::string>& words);

}  // namespace quentaro
