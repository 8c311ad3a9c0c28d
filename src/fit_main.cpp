// The entry of quentaro-fit, the program that the commands of the solver are handed to, with
// the command's name first: the one program that loads the least-squares solver and the
// drawing library. It holds the terminal front end too, for the commands of its table that
// show a screen (the gather view of pick).
#include <iostream>
#include <string>
#include <vector>

#include "app/command_dispatch.h"
#include "figures/figure_page.h"
#include "fit/solver_logging.h"
#include "term/terminal_run.h"

int main(int argc, char** argv) {
    quentaro::silenceSolverLogging(argc > 0 ? argv[0] : "quentaro-fit");
    const std::vector<std::string> words(argv + 1, argv + argc);
    const auto status = quentaro::runNamedCommand(
        quentaro::commandTable<quentaro::CommandProgram::solver>, words, quentaro::runInTerminal);
    quentaro::releaseFigureLibraries();
    if (status) return *status;
    std::cerr << "quentaro-fit: the first argument names none of the commands it runs; run them "
                 "as quentaro COMMAND\n";
    return 2;
}
