// The signal and terminate handlers, and the state they read. That state is the one global of
// the program: a signal handler can reach nothing else.
#include "term/emergency_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "term/terminal_output.h"

namespace quentaro {
namespace {

constexpr std::array<int, 4> stopSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t sequenceCapacity = 512;

struct RestoreState {
    volatile std::sig_atomic_t active = 0;
    volatile std::sig_atomic_t sequenceLength = 0;
    int inputFd = -1;
    int outputFd = -1;
    bool haveModes = false;
    termios modes{};
    std::array<char, sequenceCapacity> sequence{};
    std::array<struct sigaction, stopSignals.size()> previousActions{};
    std::terminate_handler previousTerminate = nullptr;
};

RestoreState restore;

void restoreNow() {
    if (restore.active == 0) return;
    writeToTerminal(restore.outputFd,
                    std::string_view(restore.sequence.data(),
                                     static_cast<std::size_t>(restore.sequenceLength)));
    if (restore.haveModes) ::tcsetattr(restore.inputFd, TCSANOW, &restore.modes);
}

extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    restoreNow();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    // Blocked while this handler runs; delivered with the default action once it returns.
    ::raise(signal);
    errno = savedErrno;
}

void onTerminate() {
    restoreNow();
    restore.active = 0;
    if (restore.previousTerminate != nullptr) restore.previousTerminate();
    std::abort();
}

}  // namespace

EmergencyRestore::EmergencyRestore(int inputFd, int outputFd) {
    if (restore.active != 0) throw std::logic_error("the terminal is restored by one owner");
    restore.inputFd = inputFd;
    restore.outputFd = outputFd;
    restore.haveModes = ::tcgetattr(inputFd, &restore.modes) == 0;
    restore.sequenceLength = 0;
    restore.active = 1;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : stopSignals) sigaddset(&action.sa_mask, signal);
    for (std::size_t at = 0; at < stopSignals.size(); ++at)
        ::sigaction(stopSignals[at], &action, &restore.previousActions[at]);
    restore.previousTerminate = std::set_terminate(onTerminate);
    installed_ = true;
}

void EmergencyRestore::arm(std::string_view leaveSequence) {
    restore.sequenceLength = 0;
    const std::size_t length = std::min(leaveSequence.size(), sequenceCapacity);
    std::memcpy(restore.sequence.data(), leaveSequence.data(), length);
    restore.sequenceLength = static_cast<std::sig_atomic_t>(length);
}

void EmergencyRestore::disarm() {
    if (!installed_) return;
    installed_ = false;
    restore.active = 0;
    restore.sequenceLength = 0;
    std::set_terminate(restore.previousTerminate);
    for (std::size_t at = 0; at < stopSignals.size(); ++at)
        ::sigaction(stopSignals[at], &restore.previousActions[at], nullptr);
}

std::string withoutPadding(std::string_view capability) {
    std::string plain;
    for (std::size_t at = 0; at < capability.size(); ++at) {
        if (capability.compare(at, 2, "$<") == 0) {
            const std::size_t end = capability.find('>', at);
            if (end != std::string_view::npos) {
                at = end;
                continue;
            }
        }
        plain.push_back(capability[at]);
    }
    return plain;
}

}  // namespace quentaro
