// The program's two kinds of error. ProgramError is the screens' own: a numeric code and the
// place where it arose, thrown from the operation that fails and caught by the main loop, which
// hands it to the one error trap; nothing resumes the operation that raised it. Problem is a
// command's: the words the user reads and the exit status the command ends with, thrown from
// where the command cannot go on and told once, where the command's run ends
// (app/command_run.h). Where the pick file steps serve a command, their ProgramError becomes a
// Problem at that edge.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quentaro {

enum class ErrorCode : std::int16_t {
    overflow = 6,
    divisionByZero = 11,
    badFileNumber = 52,
    fileNotFound = 53,
    diskFull = 61,
    inputPastEnd = 62,
    badFileSpecOrFullDisk = 67,
    writeProtected = 70,
    driveNotReady = 71,
    diskMediaError = 72,
};

// Numbers shown after "on line" in the general error stop; each names the step that failed.
enum class ErrorLocation : std::int16_t {
    rayGeometry = 5100,
    travelTimes = 5200,
    plotMapping = 6100,
    axes = 6200,
    modelDisplay = 6300,
    loadPickFile = 3210,
    readPickNumber = 3220,
    savePickFile = 3230,
    closePickFile = 3240,
};

struct ProgramError {
    ErrorCode code;
    ErrorLocation location;
};

[[noreturn]] inline void raiseError(ErrorCode code, ErrorLocation location) {
    throw ProgramError{code, location};
}

// What a command's problem is about, which decides how its line starts and its usual status.
enum class ProblemKind : std::uint8_t {
    usage,    // the command line: "quentaro COMMAND: WHAT", status 2
    file,     // a file that cannot be read or written: "quentaro: FILE: WHAT", status 2
    refusal,  // input the command cannot work with: "quentaro COMMAND: INPUT: WHAT", status 1
};

class Problem : public std::runtime_error {
  public:
    Problem(ProblemKind kind, const std::string& message, int status)
        : std::runtime_error(message), kind_(kind), status_(status) {}
    Problem(ProblemKind kind, const std::string& message)
        : Problem(kind, message, kind == ProblemKind::refusal ? 1 : 2) {}
    ProblemKind kind() const { return kind_; }
    int status() const { return status_; }

  private:
    ProblemKind kind_;
    int status_;
};

// A command line the command cannot take; the message names the fault, not the command.
class UsageProblem : public Problem {
  public:
    explicit UsageProblem(const std::string& message) : Problem(ProblemKind::usage, message) {}
};

// A file that cannot be read or written; the message starts with the file's name.
class FileError : public Problem {
  public:
    explicit FileError(const std::string& message, int status = 2)
        : Problem(ProblemKind::file, message, status) {}
};

// Input that is read but that the command cannot work with: a model that cannot be computed,
// picks that give no fit or no depths. The message says why, not which input.
class Refusal : public Problem {
  public:
    explicit Refusal(const std::string& message) : Problem(ProblemKind::refusal, message) {}
};

}  // namespace quentaro
