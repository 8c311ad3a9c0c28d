// The entry of quentaro-fit, the program that `quentaro fit` hands its arguments to: the one
// program that loads the least-squares solver.
#include <iostream>
#include <string>
#include <vector>

#include "app/fit_command.h"
#include "fit/solver_logging.h"

int main(int argc, char** argv) {
    quentaro::silenceSolverLogging(argc > 0 ? argv[0] : "quentaro-fit");
    return quentaro::fitCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                std::cerr);
}
