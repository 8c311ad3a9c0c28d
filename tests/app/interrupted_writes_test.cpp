// The commands' files under kill -9 at random moments of the real program: a `convert` and a
// `--save-model` each leave the old file or the new one, whole, and any temporary name a kill
// left is removed by the next write into that directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "host/temporary_file_name.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

namespace fs = std::filesystem;

// Starts the real binary as a child process, kills it after random delays, and looks at what its
// output file and directory then hold. start forks and executes, finish waits for a normal end,
// and a table of WriteCase rows supplies the command lines. For each row the test first makes a
// reference file, then times a full run, then kills thirty runs at moments within that time. A
// last undisturbed run must leave the directory with nothing but the complete output.
pid_t start(const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(QUENTARO_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv needs a null pointer after the last argument. If it fails, _exit(127) ends the
        // child at once, so that a second copy of the test program does not carry on.
        argv.push_back(nullptr);
        ::execv(QUENTARO_BINARY, argv.data());
        ::_exit(127);
    }
    return child;
}

int finish(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct WriteCase {
    const char* name;
    std::string output;  // the file name, in the scratch directory
    // A function and not a fixed list, because the scratch directory exists only once the loop has
    // made it.
    std::vector<std::string> (*arguments)(const fs::path& scratch, const std::string& output);
};

std::vector<std::string> convertArguments(const fs::path&, const std::string& output) {
    return {"convert", std::string(QUENTARO_TEST_DATA) + "/sgt/off_end_shots.sgt", output};
}

std::vector<std::string> saveModelArguments(const fs::path& scratch, const std::string& output) {
    // The keys file lies in the parent of the scratch directory, so that a listing of scratch
    // shows only what the write itself left.
    return {"--keys", (scratch.parent_path() / "keys").string(), "--save-model", output};
}

TEST(InterruptedWrites, KillNineAtRandomMomentsLeavesTheOldFileOrTheNewOneWhole) {
    const WriteCase cases[] = {
        {"convert", "OUT.PTF", convertArguments},
        {"--save-model", "end.toml", saveModelArguments},
    };
    for (const WriteCase& c : cases) {
        const TemporaryDirectory outer;
        std::ofstream(outer.path() / "keys", std::ios::binary) << "nv1\r2\r\r\rqy";
        const fs::path scratch = outer.path() / "out";
        fs::create_directory(scratch);
        const std::string output = (scratch / c.output).string();
        const std::vector<std::string> arguments = c.arguments(scratch, output);
        ASSERT_EQ(finish(start(arguments)), 0) << c.name;
        // The reference for every later comparison; it relies on each run writing the same bytes.
        const std::string whole = fileText(output);
        std::ofstream(output, std::ios::binary) << "old";
        // A name that a killed process of an earlier version of the write left behind.
        const pid_t ended = ::fork();
        // The child exits at once and is reaped, which yields the id of a process that is no
        // longer running. The stale name built from it therefore has a dead owner, and the next
        // write may remove it.
        if (ended == 0) ::_exit(0);
        ::waitpid(ended, nullptr, 0);
        const std::string stale = temporaryFileName(c.output, ended, 1);
        std::ofstream(scratch / stale) << "partial";

        const auto began = std::chrono::steady_clock::now();
        // This run both measures the duration and has to clear away the stale file, which the
        // listing below confirms.
        ASSERT_EQ(finish(start(arguments)), 0) << c.name;
        const long runMicroseconds =
            static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - began)
                                  .count());
        EXPECT_EQ(listing(scratch), std::vector<std::string>{c.output}) << c.name;
        std::ofstream(output, std::ios::binary) << "old";

        // The seed is fixed, but the delays still vary from one machine to another, because their
        // range follows the measured run time. The floor of 1000 microseconds keeps that range
        // from collapsing.
        std::mt19937 random(20261225u);
        std::uniform_int_distribution<long> moment(0, std::max(runMicroseconds, 1000L));
        for (int kill = 0; kill < 30; ++kill) {
            // The kill may come after the child has finished. Its id stays reserved until waitpid
            // collects it, so the signal cannot reach another process.
            const pid_t child = start(arguments);
            ::usleep(static_cast<useconds_t>(moment(random)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const std::string now = fileText(output);
            // The file is not reset between kills: once a run gets its new file into place, the
            // later rounds find that one.
            ASSERT_TRUE(now == "old" || now == whole) << c.name << " kill " << kill << ": " << now;
            for (const std::string& name : listing(scratch)) {
                if (name == c.output) continue;
                // A leftover is accepted only if an owner can be read from its name, since that is
                // how a later write knows it for a temporary file.
                ASSERT_TRUE(temporaryFileOwner(name).has_value())
                    << c.name << " kill " << kill << " left " << name;
            }
        }
        ASSERT_EQ(finish(start(arguments)), 0) << c.name;
        EXPECT_EQ(listing(scratch), std::vector<std::string>{c.output}) << c.name;
        EXPECT_EQ(fileText(output), whole) << c.name;
    }
}

}  // namespace
}  // namespace quentaro::testing
