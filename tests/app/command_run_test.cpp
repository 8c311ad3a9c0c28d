// The one way a command ends on a problem: each kind's line and status, a fault of the system
// told as such and never as the input's, and the line written whole.
#include "app/command_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <sstream>
#include <system_error>

#include "support/command_run.h"

namespace quentaro {
namespace {

TEST(CommandProblem, EachKindHasItsLineAndStatus) {
    const struct {
        Problem problem;
        const char* line;
        int status;
    } cases[] = {
        {UsageProblem("--layers takes 1 to 4"), "quentaro depths: --layers takes 1 to 4\n", 2},
        {FileError("m.toml: cannot open: No such file"),
         "quentaro: m.toml: cannot open: No such file\n", 2},
        {FileError("cannot write o.PTF: Disk quota exceeded", 1),
         "quentaro: cannot write o.PTF: Disk quota exceeded\n", 1},
        {Refusal("too few picks"), "quentaro depths: pi\\x1bcks.PTF: too few picks\n", 1},
    };
    for (const auto& c : cases) {
        std::ostringstream errors;
        EXPECT_EQ(toldProblem("depths",
                              "pi\x1b"
                              "cks.PTF",
                              c.problem, errors),
                  c.status)
            << c.line;
        EXPECT_EQ(errors.str(), c.line);
    }
}

struct ProbeRequest {
    std::string picksPath;
    bool help = false;
};

const std::array<OptionRow<ProbeRequest>, 1> probeOptions{helpRow<ProbeRequest>()};

std::string probeUsage() {
    return "Usage: quentaro probe PICKS\n";
}

void takePicks(ProbeRequest& request, const std::vector<std::string>& operands) {
    if (operands.size() != 1) throw UsageProblem("probe needs one pick file");
    request.picksPath = operands.front();
}

// A run that fails as its input names: a refusal, a file, or the system.
int failingRun(const ProbeRequest& request, const CommandCall&) {
    if (request.picksPath == "refused") throw Refusal("no depths");
    if (request.picksPath == "unreadable")
        throw FileError("unreadable: cannot open: Permission denied");
    if (request.picksPath == "huge") throw std::bad_alloc();
    throw std::filesystem::filesystem_error("cannot list", request.picksPath,
                                            std::make_error_code(std::errc::io_error));
}

int probeCommand(const CommandCall& call) {
    return runCommand(CommandSteps{"probe", probeOptions, probeUsage, takePicks, failingRun,
                                   &ProbeRequest::picksPath},
                      call);
}

TEST(CommandProblem, RunEndsEachWayInOnePlace) {
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string errors;
    } cases[] = {
        {{}, 2, "quentaro probe: probe needs one pick file\n"},
        {{"--frob", "x"}, 2, "quentaro probe: unrecognized option '--frob'\n"},
        {{"refused"}, 1, "quentaro probe: refused: no depths\n"},
        {{"unreadable"}, 2, "quentaro: unreadable: cannot open: Permission denied\n"},
        // What the system says is not a refusal of the picks, whose status would be 1.
        {{"huge"}, 2, "quentaro probe: not enough memory\n"},
        {{"disk"}, 2, "quentaro probe: filesystem error: cannot list: Input/output error [disk]\n"},
    };
    for (const auto& c : cases) {
        const testing::CommandRun run = testing::runCommand(probeCommand, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.errors;
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.out, "");
    }
    const testing::CommandRun help = testing::runCommand(probeCommand, {"--help", "refused"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, probeUsage());
}

// One write per line: a stream that counts its writes sees one for the whole line.
TEST(CommandProblem, TheLineIsWrittenAtOnce) {
    struct CountingBuffer : std::streambuf {
        int writes = 0;
        std::streamsize xsputn(const char*, std::streamsize count) override {
            ++writes;
            return count;
        }
        int_type overflow(int_type c) override {
            ++writes;
            return c;
        }
    } buffer;
    std::ostream errors(&buffer);
    toldProblem("fit", "a.PTF", Refusal("no picks"), errors);
    EXPECT_EQ(buffer.writes, 1);
}

}  // namespace
}  // namespace quentaro
