// The entry of quentaro-fit, the program that `quentaro fit` and `quentaro depths` hand their
// arguments to: the one program that loads the least-squares solver and the drawing library.
// Started under the name quentaro-depths it runs the depths command. Its standard output is
// written whole, or its failure reported, as for every command: the report when the command
// flushes it, before the files it writes, and what is left at the end.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/depths_command.h"
#include "app/fit_command.h"
#include "app/fit_program.h"
#include "figures/figure_page.h"
#include "fit/solver_logging.h"
#include "host/standard_output.h"

int main(int argc, char** argv) {
    quentaro::silenceSolverLogging(argc > 0 ? argv[0] : "quentaro-fit");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    quentaro::HeldStandardOutput out;
    const int status = argc > 0 && std::strcmp(argv[0], quentaro::depthsProgramName) == 0
                           ? quentaro::depthsCommand(arguments, out.stream(), std::cerr)
                           : quentaro::fitCommand(arguments, out.stream(), std::cerr);
    quentaro::releaseFigureLibraries();
    return out.finish("standard output", status);
}
