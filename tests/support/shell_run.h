// Runs a command line through the shell, as a user's shell would run the program, and catches
// what it writes to the pipe; the tests of the real binary share it.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temporary_directory.h"

namespace quentaro::testing {

struct ShellRun {
    int status = -1;  // the exit status, or -1 when the command did not exit by itself
    std::string output;
    std::string errors;  // standard error, where runShellIn kept it apart
};

inline ShellRun runShell(const std::string& command) {
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `command` run in `folder` with no standard input, its standard output and standard error
// apart (the latter through a file in the folder).
inline ShellRun runShellIn(const std::filesystem::path& folder, const std::string& command) {
    const std::filesystem::path errors = folder / "errors.txt";
    ShellRun run = runShell("cd '" + folder.string() + "' && " + command + " </dev/null 2>'" +
                            errors.string() + "'");
    run.errors = fileText(errors);
    return run;
}

}  // namespace quentaro::testing
