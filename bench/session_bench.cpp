// A whole scripted run from the start through one model display with its plot file to the end,
// beside /bin/true in the same run: the ratio of the two is what the machine's load cannot move.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace quentaro::bench {
namespace {

namespace fs = std::filesystem;

// The seconds a program takes from its start to its end; false when it cannot run or fails.
bool timedRun(const std::vector<std::string>& command, double& seconds) {
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SessionWithPlotAgainstTrue(benchmark::State& state) {
    const fs::path work =
        fs::temp_directory_path() / ("quentaro-bench-" + std::to_string(getpid()));
    fs::create_directories(work / "plots");
    const fs::path keys = work / "keys";
    // Two layers, the display, any key, then the exit question answered yes.
    std::ofstream(keys, std::ios::binary) << "nv1\r2\r\r\rt10\r10\r\r\r\r\rd xqy";
    const std::vector<std::string> session = {QUENTARO_BINARY, "--keys", keys.string(), "--plots",
                                              (work / "plots").string()};
    const std::vector<std::string> trueCommand = {"/bin/true"};
    double sessionSeconds = 0.0;
    double trueSeconds = 0.0;
    for (auto _ : state) {
        if (!timedRun(session, sessionSeconds) || !timedRun(trueCommand, trueSeconds)) {
            state.SkipWithError("a run failed");
            break;
        }
        // A folder that fills up would change what is measured.
        for (const auto& plot : fs::directory_iterator(work / "plots")) fs::remove(plot.path());
    }
    fs::remove_all(work);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["session_ms"] = sessionSeconds / runs * 1e3;
    state.counters["true_ms"] = trueSeconds / runs * 1e3;
    state.counters["times_true"] = trueSeconds > 0.0 ? sessionSeconds / trueSeconds : 0.0;
}
BENCHMARK(SessionWithPlotAgainstTrue)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quentaro::bench
