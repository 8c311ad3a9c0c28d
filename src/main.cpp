// The program's entry: a command named by the first argument, else the full-screen program,
// on the terminal front end that only this entry knows.
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "app/program_entry.h"
#include "term/terminal_run.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (const auto status = quentaro::runNamedCommand(
            quentaro::commandTable<quentaro::CommandProgram::main>, words, quentaro::runInTerminal))
        return *status;
    return quentaro::runProgramCommandLine(words, quentaro::runInTerminal);
}
