// The entry of quentaro-fit, the program that `quentaro fit` hands its arguments to: the one
// program that loads the least-squares solver. Its standard output is written whole at the end,
// or its failure reported, as for every command.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/fit_command.h"
#include "host/standard_output.h"

int main(int argc, char** argv) {
    std::ostringstream out;
    const int status =
        quentaro::fitCommand(std::vector<std::string>(argv + 1, argv + argc), out, std::cerr);
    return quentaro::writeStandardOutput(out.str(), "standard output", status);
}
