// The entry of quentaro-fit, the program that `quentaro fit` and `quentaro depths` hand their
// arguments to: the one program that loads the least-squares solver and the drawing library.
// Started under the name quentaro-depths it runs the depths command.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/depths_command.h"
#include "app/fit_command.h"
#include "app/fit_program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (argc > 0 && std::strcmp(argv[0], quentaro::depthsProgramName) == 0)
        return quentaro::depthsCommand(arguments, std::cout, std::cerr);
    return quentaro::fitCommand(arguments, std::cout, std::cerr);
}
