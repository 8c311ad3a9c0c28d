// What a command keeps at the edges of the system: a closed standard output, a file-size limit,
// two outputs that are one file, a log shared with other runs. The real programs run, since the
// signals and the limits are the process's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/standard_error.h"
#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

const std::string binary = QUENTARO_BINARY;
const std::string twoLayers = std::string(QUENTARO_TEST_DATA) + "/../../examples/TWOLAYER.PTF";

struct EndedRun {
    int status = -1;
    int signal = 0;
    std::string errors;
};

// Runs `command` with sh, its standard output a pipe whose reading end is already closed, as
// in `command | head -0` once head has gone, and SIGPIPE as a shell leaves it.
EndedRun runIntoClosedPipe(const testing::TemporaryDirectory& folder, const std::string& command) {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    ::close(ends[0]);
    const std::string errors = (folder.path() / "errors.txt").string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errorFile, STDERR_FILENO);
        std::signal(SIGPIPE, SIG_DFL);
        ::chdir(folder.path().c_str());
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EndedRun run;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.errors = testing::fileText(errors);
    return run;
}

TEST(CommandEdges, AClosedStandardOutputIsOneLineAndStatusTwoWithTheFilesWritten) {
    testing::TemporaryDirectory folder;
    const struct {
        std::string command;
        std::string file;
    } cases[] = {
        {"'" + binary + "' depths '" + twoLayers + "' --layers 2 --plot section.svg",
         "section.svg"},
        {"'" + binary + "' fit '" + twoLayers + "' --layers 2 -o fitted.toml", "fitted.toml"},
    };
    for (const auto& c : cases) {
        const EndedRun run = runIntoClosedPipe(folder, c.command);
        EXPECT_EQ(run.signal, 0) << c.command;
        EXPECT_EQ(run.status, 2) << c.command;
        // The fit's notes come before; the failed output is the last line, and said once.
        const std::string told = "quentaro: cannot write standard output: Broken pipe\n";
        EXPECT_TRUE(run.errors.ends_with(told)) << run.errors;
        EXPECT_EQ(run.errors.find(told), run.errors.size() - told.size()) << run.errors;
        EXPECT_TRUE(std::filesystem::file_size(folder.path() / c.file) > 0) << c.file;
    }
}

TEST(CommandEdges, AFileSizeLimitNamesThePictureAndKeepsTheOldFile) {
    testing::TemporaryDirectory folder;
    std::ofstream(folder.path() / "section.svg") << "the old section";
    const testing::ShellRun run =
        testing::runShellIn(folder.path(), "ulimit -f 1; '" + binary + "' depths '" + twoLayers +
                                               "' --layers 2 --plot section.svg >/dev/null");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "quentaro: section.svg: cannot write: File too large\n");
    EXPECT_EQ(testing::fileText(folder.path() / "section.svg"), "the old section");
}

TEST(CommandEdges, TwoOutputsThatAreOneFileAreRefusedBeforeAnythingRuns) {
    testing::TemporaryDirectory folder;
    std::filesystem::create_symlink("fitted.toml", folder.path() / "link.svg");
    std::ofstream(folder.path() / "kept.toml") << "kept";
    std::filesystem::create_symlink("kept.toml", folder.path() / "kept.svg");
    const struct {
        std::string outputs;
        std::string refused;
    } cases[] = {
        {"-o same.pdf --plot same.pdf", "same.pdf"},
        {"-o same.pdf --plot ./sub/../same.pdf", "./sub/../same.pdf"},
        {"-o kept.toml --plot kept.svg", "kept.svg"},
        {"-o fitted.toml --plot link.svg", "link.svg"},
    };
    std::filesystem::create_directory(folder.path() / "sub");
    for (const auto& c : cases) {
        const testing::ShellRun run = testing::runShellIn(
            folder.path(), "'" + binary + "' fit '" + twoLayers + "' " + c.outputs);
        EXPECT_EQ(run.status, 2) << c.outputs;
        EXPECT_EQ(run.errors, "quentaro: two outputs are the same file '" + c.refused + "'\n");
        EXPECT_EQ(run.output, "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "same.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "fitted.toml"));
    EXPECT_EQ(testing::fileText(folder.path() / "kept.toml"), "kept");
}

// A pick file's value beyond the float range is refused by every command that takes the file
// by its name, as convert refuses it, not taken as the largest float.
TEST(CommandEdges, APickFileValueBeyondTheFloatRangeIsRefused) {
    testing::TemporaryDirectory folder;
    std::ofstream(folder.path() / "BIG.PTF", std::ios::binary) << "0,1e39,5\r\n10,10,1\r\n\x1a";
    std::ofstream(folder.path() / "model.toml")
        << "spacing = 10.0\ngeophones = 12\nvelocities = [0.5, 2.0]\nthickness_a = [10.0]\n"
           "thickness_b = [12.0]\n";
    std::ofstream(folder.path() / "keys") << "nqy";
    const std::string refusal =
        "quentaro: BIG.PTF line 1: the forward time lies beyond the range of single precision\n";
    for (const char* arguments : {"times model.toml --picks BIG.PTF", "--keys keys --picks BIG.PTF",
                                  "convert BIG.PTF out.sgt"}) {
        const testing::ShellRun run =
            testing::runShellIn(folder.path(), "'" + binary + "' " + std::string(arguments));
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.errors, refusal) << arguments;
    }
}

// Each line goes out in one write, however many pieces it is written in; a last line without
// its end goes out at the end.
TEST(CommandEdges, StandardErrorGoesOutAWholeLineAtATime) {
    std::vector<std::string> writes;
    {
        WholeLineBuffer buffer([&](std::string_view text) { writes.emplace_back(text); });
        std::ostream errors(&buffer);
        errors << std::unitbuf << "quentaro: "
               << "a.sgt"
               << ": " << 3 << " warnings\n";
        errors << "quentaro: two\nlines\n"
               << "and a rest";
    }
    EXPECT_EQ(writes, (std::vector<std::string>{"quentaro: a.sgt: 3 warnings\n",
                                                "quentaro: two\nlines\n", "and a rest"}));
}

}  // namespace
}  // namespace quentaro
