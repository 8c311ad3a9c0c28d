// The emergency restore on signals and std::terminate, seen from outside a child process: what it
// writes, and how the child ends.
#include "term/emergency_restore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <functional>
#include <string>

namespace quentaro {
namespace {

// All but the last of these tests fork a child that points an EmergencyRestore at a pipe and then
// ends itself. The parent reads the pipe to its end, reaps the child, and judges by two things:
// the wait status and the bytes written. The fork is needed because most of these endings kill the
// process, which would take the test runner with it. The last test calls withoutPadding directly.
constexpr std::string_view leave = "\x1b[m\x1b[?1049l";

struct ChildEnd {
    int status = 0;
    std::string written;
};

// Runs `body` in a child whose emergency restore writes to a pipe read here; the child's errors and
// core dumps go nowhere.
ChildEnd runChild(const std::function<void(int outputFd)>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        // A body that returns runs on to _exit(99), an ordinary exit, so a signal that failed to
        // kill shows up as a wrong status. _exit also keeps the child from going on with the
        // parent's tests.
        body(pipeFds[1]);
        ::_exit(99);
    }
    ::close(pipeFds[1]);
    ChildEnd end;
    char buffer[256];
    // End of file comes only when no write end is left open, hence the parent's close of its own
    // copy above. Reaping waits until after the loop, so a child blocked on a full pipe can still
    // finish.
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        end.written.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    ::waitpid(child, &end.status, 0);
    return end;
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, WritesTheLeaveSequenceAndEndsByTheSameSignal) {
    const int signal = GetParam();
    const ChildEnd end = runChild([&](int outputFd) {
        EmergencyRestore restore(outputFd, outputFd);
        restore.arm(leave);
        ::raise(signal);
    });
    ASSERT_TRUE(WIFSIGNALED(end.status)) << "signal " << signal << ", status " << end.status;
    EXPECT_EQ(WTERMSIG(end.status), signal);
    EXPECT_EQ(end.written, leave) << "signal " << signal;
}

INSTANTIATE_TEST_SUITE_P(EmergencyRestore, StopSignal,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT));

TEST(EmergencyRestore, OnceDisarmedTheEarlierHandlersAreBack) {
    const ChildEnd end = runChild([](int outputFd) {
        // Status 7 tells this handler apart from the 99 of a body that returned and from death by
        // SIGHUP.
        std::signal(SIGHUP, [](int) { ::_exit(7); });
        {
            // The block ends before the raise, so it is the destructor that must put the handler
            // back.
            EmergencyRestore restore(outputFd, outputFd);
            restore.arm(leave);
        }
        ::raise(SIGHUP);
    });
    ASSERT_TRUE(WIFEXITED(end.status)) << "status " << end.status;
    EXPECT_EQ(WEXITSTATUS(end.status), 7);
    EXPECT_EQ(end.written, "");
}

TEST(EmergencyRestore, BeforeArmingNothingIsWritten) {
    const ChildEnd end = runChild([](int outputFd) {
        EmergencyRestore restore(outputFd, outputFd);
        ::raise(SIGTERM);
    });
    ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status;
    EXPECT_EQ(WTERMSIG(end.status), SIGTERM);
    EXPECT_EQ(end.written, "");
}

TEST(EmergencyRestore, TerminateRestoresBeforeAborting) {
    const ChildEnd end = runChild([](int outputFd) {
        EmergencyRestore restore(outputFd, outputFd);
        restore.arm(leave);
        std::terminate();
    });
    ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status;
    EXPECT_EQ(WTERMSIG(end.status), SIGABRT);
    EXPECT_EQ(end.written, leave);
}

TEST(EmergencyRestore, PaddingIsDroppedFromCapabilities) {
    // Padding is cut at the end, the start and the middle, flags included; an opening without its
    // ">" stays as text.
    const struct {
        std::string_view capability;
        std::string_view plain;
    } cases[] = {
        {"\x1b[?1049l", "\x1b[?1049l"},         {"\x1b[m$<2>", "\x1b[m"},
        {"$<5*/>\x1b(B\x1b[m", "\x1b(B\x1b[m"}, {"\x1b[?25h$<10>\x1b[?12l", "\x1b[?25h\x1b[?12l"},
        {"$<unclosed", "$<unclosed"},           {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutPadding(c.capability), c.plain)
            << ::testing::PrintToString(std::string(c.capability));
}

}  // namespace
}  // namespace quentaro
