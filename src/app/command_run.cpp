// The lines of a command's problems, each made whole before it is written, so that commands
// sharing a log never cut into each other's lines.
#include "app/command_run.h"

#include <new>

#include "text/shown_input.h"

namespace quentaro {
namespace {

int toldLine(const std::string& line, int status, std::ostream& errors) {
    errors << line + "\n" << std::flush;
    return status;
}

}  // namespace

int toldProblem(std::string_view command, std::string_view refusedInput, const Problem& problem,
                std::ostream& errors) {
    const std::string named = "quentaro " + std::string(command) + ": ";
    switch (problem.kind()) {
        case ProblemKind::usage:
            return toldLine(named + problem.what(), problem.status(), errors);
        case ProblemKind::file:
            return toldLine(std::string("quentaro: ") + problem.what(), problem.status(), errors);
        case ProblemKind::refusal:
            break;
    }
    const std::string input = refusedInput.empty() ? "" : shownInput(refusedInput) + ": ";
    return toldLine(named + input + problem.what(), problem.status(), errors);
}

int toldFailure(std::string_view command, const std::exception& failure, std::ostream& errors) {
    // The library's own words for it ("std::bad_alloc") tell a user nothing.
    const bool memory = dynamic_cast<const std::bad_alloc*>(&failure) != nullptr;
    return toldLine("quentaro " + std::string(command) + ": " +
                        (memory ? std::string("not enough memory") : std::string(failure.what())),
                    2, errors);
}

}  // namespace quentaro
