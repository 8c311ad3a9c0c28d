// The one way a command runs: its options read by its table, --help, its operands taken, its
// work done; and the one place where what stopped it becomes its line on standard error and its
// exit status. Commands throw a Problem (state/program_error.h) and catch none of their own.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_call.h"
#include "app/command_line.h"
#include "state/program_error.h"

namespace quentaro {

// The line of `problem` on `errors`, written at once: "quentaro COMMAND: WHAT" for the command
// line, "quentaro: WHAT" for a file, "quentaro COMMAND: INPUT: WHAT" for a refusal of
// `refusedInput`; returns the problem's status.
int toldProblem(std::string_view command, std::string_view refusedInput, const Problem& problem,
                std::ostream& errors);

// Anything else that ends a command ("quentaro COMMAND: WHAT", status 2): a fault of the
// system that no step foresaw is said as such, never as the input's.
int toldFailure(std::string_view command, const std::exception& failure, std::ostream& errors);

// A command's steps, for a command whose settings `Request` hold a `help` flag.
template <class Request, std::size_t N>
struct CommandSteps {
    std::string_view name;
    const std::array<OptionRow<Request>, N>& options;
    std::string (*usage)();
    // Takes the operands into the request, and checks what no single option can; a fault
    // throws UsageProblem.
    void (*takeOperands)(Request& request, const std::vector<std::string>& operands);
    int (*run)(const Request& request, const CommandCall& call);
    // The input a refusal names; none: a refusal names no input.
    std::string Request::*refusedInput = nullptr;
};

// Spelled out for compilers that deduce no aggregate's arguments by themselves (clang 14).
template <class Request, std::size_t N>
CommandSteps(std::string_view, const std::array<OptionRow<Request>, N>&, std::string (*)(),
             void (*)(Request&, const std::vector<std::string>&),
             int (*)(const Request&, const CommandCall&)) -> CommandSteps<Request, N>;
template <class Request, std::size_t N>
CommandSteps(std::string_view, const std::array<OptionRow<Request>, N>&, std::string (*)(),
             void (*)(Request&, const std::vector<std::string>&),
             int (*)(const Request&, const CommandCall&), std::string Request::*)
    -> CommandSteps<Request, N>;

template <class Request, std::size_t N>
int runCommand(const CommandSteps<Request, N>& steps, const CommandCall& call) {
    Request request;
    try {
        const ReadArguments read = readOptionTable(steps.options, call.arguments, request);
        if (!read.error.empty()) throw UsageProblem(read.error);
        if (request.help) {
            call.out << steps.usage();
            return 0;
        }
        steps.takeOperands(request, read.operands);
        return steps.run(request, call);
    } catch (const Problem& problem) {
        const std::string_view input =
            steps.refusedInput == nullptr ? std::string_view() : request.*steps.refusedInput;
        return toldProblem(steps.name, input, problem, call.errors);
    } catch (const std::exception& failure) {
        return toldFailure(steps.name, failure, call.errors);
    }
}

}  // namespace quentaro
