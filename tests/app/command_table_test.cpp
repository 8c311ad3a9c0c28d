// The one table of the commands as both programs hold it: the same rows, each run in one
// program only, the solver's left out of the program itself; every row's help reached through
// its run; the program's help naming every command.
#include "app/command_table.h"

#include <gtest/gtest.h>

#include "app/command_dispatch.h"
#include "app/options.h"
#include "support/command_run.h"

namespace quentaro {
namespace {

constexpr auto& ownTable = commandTable<CommandProgram::main>;
constexpr auto& solverTable = commandTable<CommandProgram::solver>;

TEST(CommandTable, EachProgramHoldsTheRunsOfItsOwnCommandsOnly) {
    ASSERT_EQ(ownTable.size(), solverTable.size());
    for (std::size_t row = 0; row < ownTable.size(); ++row) {
        const Command& own = ownTable[row];
        const Command& solver = solverTable[row];
        EXPECT_EQ(own.name, solver.name);
        EXPECT_EQ(own.program, solver.program);
        EXPECT_EQ(own.run != nullptr, own.program == CommandProgram::main) << own.name;
        EXPECT_EQ(solver.run != nullptr, own.program == CommandProgram::solver) << own.name;
    }
}

TEST(CommandTable, EveryCommandAnswersItsHelpAndIsNamedInTheProgramsHelp) {
    for (std::size_t row = 0; row < ownTable.size(); ++row) {
        const Command& command = ownTable[row];
        const CommandRun run = command.run != nullptr ? command.run : solverTable[row].run;
        const testing::CommandRun help = testing::runCommand(run, {"--help"});
        EXPECT_EQ(help.status, 0) << command.name;
        EXPECT_TRUE(help.out.starts_with("Usage: quentaro " + std::string(command.name) + " " +
                                         std::string(command.operands) + " [OPTION]...\n"))
            << help.out;
        EXPECT_NE(usageText().find("quentaro " + std::string(command.name) + " --help"),
                  std::string::npos)
            << command.name;
        EXPECT_NE(usageText().find("  " + std::string(command.name) + " "), std::string::npos);
        EXPECT_NE(usageText().find(std::string(command.summary) + "\n"), std::string::npos)
            << command.summary;
    }
}

TEST(CommandTable, NamesAreFoundAndSlipsSuggested) {
    EXPECT_EQ(commandNamed(ownTable, "times"), &ownTable[1]);
    EXPECT_EQ(commandNamed(ownTable, "time"), nullptr);
    EXPECT_EQ(commandSuggestion(ownTable, {"deptsh", "a.sgt"}), "did you mean 'depths'?");
    EXPECT_EQ(commandSuggestion(ownTable, {"--keys", "k"}), "");
    EXPECT_EQ(runNamedCommand(ownTable, {"--keys", "k"}, nullptr), std::nullopt);
    EXPECT_EQ(runNamedCommand(ownTable, {}, nullptr), std::nullopt);
    // quentaro-fit hands nothing back: the program's own commands are not its.
    EXPECT_EQ(runNamedCommand(solverTable, {"times", "m.toml"}, nullptr), std::nullopt);
}

}  // namespace
}  // namespace quentaro
