// The entry of quentaro-fit, the program that `quentaro fit` hands its arguments to: the one
// program that loads the least-squares solver.
#include <iostream>
#include <string>
#include <vector>

#include "app/fit_command.h"

int main(int argc, char** argv) {
    return quentaro::fitCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                std::cerr);
}
