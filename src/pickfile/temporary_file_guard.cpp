// The stop signal handler of a save and the state it reads, which must be global because a
// signal handler can reach nothing else. It is set only while a temporary file has a name.
#include "pickfile/temporary_file_guard.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace quentaro {
namespace {

constexpr std::array<int, 4> stopSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

struct GuardState {
    volatile std::sig_atomic_t armed = 0;
    std::array<char, 4096> path{};
    std::array<struct sigaction, stopSignals.size()> previousActions{};
    std::array<bool, stopSignals.size()> installed{};
};

GuardState guard;

extern "C" void onStopSignalDuringSave(int signal) {
    const int savedErrno = errno;
    if (guard.armed != 0) ::unlink(guard.path.data());
    for (std::size_t at = 0; at < stopSignals.size(); ++at)
        if (stopSignals[at] == signal) ::sigaction(signal, &guard.previousActions[at], nullptr);
    // Blocked while this handler runs; it reaches the handler that was there once this returns.
    ::raise(signal);
    errno = savedErrno;
}

bool wasIgnored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

TemporaryFileGuard::TemporaryFileGuard(const std::filesystem::path& path) {
    if (guard.armed != 0) throw std::logic_error("one temporary file is guarded at a time");
    const std::string& text = path.native();
    // A path too long for the handler's copy is not guarded; the next save removes its file.
    if (text.size() >= guard.path.size()) return;
    std::memcpy(guard.path.data(), text.c_str(), text.size() + 1);
    struct sigaction action {};
    action.sa_handler = onStopSignalDuringSave;
    sigemptyset(&action.sa_mask);
    for (int signal : stopSignals) sigaddset(&action.sa_mask, signal);
    guard.armed = 1;
    for (std::size_t at = 0; at < stopSignals.size(); ++at) {
        struct sigaction& previous = guard.previousActions[at];
        ::sigaction(stopSignals[at], nullptr, &previous);
        guard.installed[at] = !wasIgnored(previous);
        if (guard.installed[at]) ::sigaction(stopSignals[at], &action, nullptr);
    }
}

TemporaryFileGuard::~TemporaryFileGuard() {
    if (guard.armed == 0) return;
    for (std::size_t at = 0; at < stopSignals.size(); ++at)
        if (guard.installed[at]) ::sigaction(stopSignals[at], &guard.previousActions[at], nullptr);
    guard.installed.fill(false);
    guard.armed = 0;
}

}  // namespace quentaro
