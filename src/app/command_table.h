// The one table of the commands: each row is a command's name, how the program's help shows
// it, and the program that runs it. Both programs dispatch from it: `quentaro` runs its own
// commands and hands the others, with their name first, to quentaro-fit, the program that loads
// the solver and the drawing library; quentaro-fit runs a command by its first argument. A new
// command is one row here and its own files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/command_call.h"
#include "app/convert_command.h"
#include "app/depths_command.h"
#include "app/fit_command.h"
#include "app/pick_command.h"
#include "app/times_command.h"
#include "app/tomo_command.h"

namespace quentaro {

enum class CommandProgram : std::uint8_t {
    main,    // quentaro: what starts small (the display, convert, times)
    solver,  // quentaro-fit: what needs Ceres or cairo
};

// What a command needs besides its program.
enum class CommandNeeds : std::uint8_t {
    nothing,
    terminal,  // the entry hands it the terminal front end (CommandCall::terminal)
};

using CommandRun = int (*)(const CommandCall& call);

struct Command {
    std::string_view name;
    std::string_view operands;  // as the help's synopsis names them: "IN OUT", "PICKS"
    std::string_view summary;   // one line of the program's help
    CommandProgram program;
    CommandNeeds needs;
    CommandRun run;  // empty in the program that hands the command to the other
};

// A row of the table as the program `Here` holds it: the run of a command of another program
// is left out, and the lambda that names it is never instantiated there, so that `quentaro`
// links nothing of the solver.
template <CommandProgram Here, CommandProgram Where, class Run>
constexpr Command commandRow(std::string_view name, std::string_view operands,
                             std::string_view summary, CommandNeeds needs, Run run) {
    if constexpr (Here == Where)
        return {name, operands, summary, Where, needs, run(0)};
    else
        return {name, operands, summary, Where, needs, nullptr};
}

template <CommandProgram Here>
constexpr std::array commandTable{
    commandRow<Here, CommandProgram::main>("convert", "IN OUT", "picks from .sgt to .PTF and back",
                                           CommandNeeds::nothing,
                                           [](auto) { return &convertCommand; }),
    commandRow<Here, CommandProgram::main>(
        "times", "MODEL", "the numbers the display draws for a model file", CommandNeeds::nothing,
        [](auto) { return &timesCommand; }),
    commandRow<Here, CommandProgram::solver>(
        "fit", "PICKS", "the layered model that best fits the picks", CommandNeeds::nothing,
        [](auto) { return &fitCommand; }),
    commandRow<Here, CommandProgram::solver>(
        "depths", "PICKS", "the depth to each refractor under every geophone",
        CommandNeeds::nothing, [](auto) { return &depthsCommand; }),
    commandRow<Here, CommandProgram::solver>(
        "pick", "RECORD...", "the first breaks of shot records, as an .sgt file",
        CommandNeeds::terminal, [](auto) { return &pickCommand; }),
    commandRow<Here, CommandProgram::solver>(
        "tomo", "PICKS", "the first-arrival tomogram of the whole line", CommandNeeds::nothing,
        [](auto) { return &tomoCommand; }),
};

// The lines of the program's help that name the commands, one a row:
// "       quentaro times MODEL [OPTION]...     (see quentaro times --help)".
std::string commandSynopsisLines(std::span<const Command> table);

// The help's list of the commands with their summaries: "  times    the numbers the ...".
std::string commandSummaryLines(std::span<const Command> table);

// The row named `name`, or none.
const Command* commandNamed(std::span<const Command> table, std::string_view name);

}  // namespace quentaro
