// The one registry of stop signals, seen from a child process: its actions run newest first, a
// hold notes the first signal and lets the second end the process at once, with a write then
// in progress leaving the old file whole.
#include "host/stop_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "host/atomic_file.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

int reportPipe = -1;

void tell(char what) {
    static_cast<void>(::write(reportPipe, &what, 1));
}

struct ChildEnd {
    int status = 0;
    std::string told;
};

// Runs `body` in a child whose reports come through a pipe; `whenTold` runs in the parent
// after each byte it reads.
ChildEnd runChild(const std::function<void()>& body,
                  const std::function<void(pid_t, char)>& whenTold = {}) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        reportPipe = pipeFds[1];
        body();
        ::_exit(99);
    }
    ::close(pipeFds[1]);
    ChildEnd end;
    char byte = 0;
    while (::read(pipeFds[0], &byte, 1) == 1) {
        end.told.push_back(byte);
        if (whenTold) whenTold(child, byte);
    }
    ::close(pipeFds[0]);
    ::waitpid(child, &end.status, 0);
    return end;
}

class EachStopSignal : public ::testing::TestWithParam<int> {};

TEST_P(EachStopSignal, RunsTheActionsNewestFirstThenEndsByTheSignal) {
    const int signal = GetParam();
    const ChildEnd end = runChild([signal] {
        StopActionRegistration first([] { tell('1'); });
        StopActionRegistration second([] { tell('2'); });
        ::raise(signal);
    });
    ASSERT_TRUE(WIFSIGNALED(end.status)) << signal;
    EXPECT_EQ(WTERMSIG(end.status), signal);
    EXPECT_EQ(end.told, "21");
}

TEST_P(EachStopSignal, AHoldNotesTheFirstSignalAndTheSecondEndsAtOnce) {
    const int signal = GetParam();
    const ChildEnd end = runChild([signal] {
        StopHold hold;
        StopActionRegistration action([] { tell('A'); });
        ::raise(signal);
        tell(heldStopSignal() == signal ? 'H' : '?');
        ::raise(signal);
        tell('!');  // never reached
    });
    ASSERT_TRUE(WIFSIGNALED(end.status)) << signal;
    EXPECT_EQ(WTERMSIG(end.status), signal);
    EXPECT_EQ(end.told, "HA");
}

INSTANTIATE_TEST_SUITE_P(StopSignals, EachStopSignal,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ));

TEST(StopSignals, ASecondSignalWhileAFileIsWrittenLeavesTheOldFileWhole) {
    for (bool named : {false, true}) {
        const TemporaryDirectory root;
        const std::filesystem::path path = root.path() / "m.toml";
        std::ofstream(path) << "old";
        const ChildEnd end = runChild(
            [&] {
                StopHold hold;
                ::raise(SIGTERM);
                AtomicFile file;
                if (named) file.useNamedTemporaryFile();
                file.holdBeforePlacing([] {
                    tell('W');
                    for (;;) ::pause();
                });
                if (!file.open(path) && !file.write("new")) file.commit();
            },
            [](pid_t child, char told) {
                if (told == 'W') ::kill(child, SIGTERM);
            });
        ASSERT_TRUE(WIFSIGNALED(end.status)) << named;
        EXPECT_EQ(WTERMSIG(end.status), SIGTERM);
        EXPECT_EQ(fileText(path), "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 1) << named;
    }
}

TEST(StopSignals, OnceTheLastActionGoesTheEarlierHandlerIsBack) {
    const ChildEnd end = runChild([] {
        std::signal(SIGHUP, [](int) { ::_exit(7); });
        {
            StopActionRegistration action([] { tell('A'); });
        }
        ::raise(SIGHUP);
    });
    ASSERT_TRUE(WIFEXITED(end.status));
    EXPECT_EQ(WEXITSTATUS(end.status), 7);
    EXPECT_EQ(end.told, "");
}

}  // namespace
}  // namespace quentaro::testing
