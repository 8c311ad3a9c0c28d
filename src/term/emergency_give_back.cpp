// The signal and terminate handlers, and the state they read. That state is the one global of
// the program: a signal handler can reach nothing else.
#include "term/emergency_give_back.h"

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

// Keeps one record of terminal modes and a byte sequence, and plays it back when a stop signal or
// std::terminate ends the program. The constructor fills the record, marks it active, then hooks
// the signals and the terminate handler; arm() adds the sequence and disarm() undoes the hooks.
// Both handlers go through giveBackNow(), which does nothing while the record is inactive.
constexpr std::array<int, 4> stopSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t sequenceCapacity = 512;

struct GiveBackState {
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

GiveBackState giveBack;

void giveBackNow() {
    if (giveBack.active == 0) return;
    writeToTerminal(giveBack.outputFd,
                    std::string_view(giveBack.sequence.data(),
                                     static_cast<std::size_t>(giveBack.sequenceLength)));
    if (giveBack.haveModes) ::tcsetattr(giveBack.inputFd, TCSANOW, &giveBack.modes);
}

extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    giveBackNow();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    // Blocked while this handler runs; delivered with the default action once it returns.
    ::raise(signal);
    errno = savedErrno;
}

void onTerminate() {
    giveBackNow();
    // Keeps a stop signal that arrives during the previous handler from writing the sequence a
    // second time.
    giveBack.active = 0;
    if (giveBack.previousTerminate != nullptr) giveBack.previousTerminate();
    std::abort();
}

}  // namespace

EmergencyGiveBack::EmergencyGiveBack(int inputFd, int outputFd) {
    if (giveBack.active != 0) throw std::logic_error("the terminal is given back by one owner");
    giveBack.inputFd = inputFd;
    giveBack.outputFd = outputFd;
    giveBack.haveModes = ::tcgetattr(inputFd, &giveBack.modes) == 0;
    giveBack.sequenceLength = 0;
    // Set once the descriptors and modes are in place and before the handlers are installed, so
    // the first one to run finds a filled record.
    giveBack.active = 1;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Each stop signal holds back the other three while its handler runs, so a SIGTERM cannot cut
    // into the work for a SIGINT.
    for (int signal : stopSignals) sigaddset(&action.sa_mask, signal);
    for (std::size_t at = 0; at < stopSignals.size(); ++at)
        ::sigaction(stopSignals[at], &action, &giveBack.previousActions[at]);
    giveBack.previousTerminate = std::set_terminate(onTerminate);
    installed_ = true;
}

void EmergencyGiveBack::arm(std::string_view leaveSequence) {
    // The length is zero during the copy and set after it, so a handler running in between has no
    // half-copied sequence to write. Bytes past sequenceCapacity are dropped.
    giveBack.sequenceLength = 0;
    const std::size_t length = std::min(leaveSequence.size(), sequenceCapacity);
    std::memcpy(giveBack.sequence.data(), leaveSequence.data(), length);
    giveBack.sequenceLength = static_cast<std::sig_atomic_t>(length);
}

void EmergencyGiveBack::disarm() {
    if (!installed_) return;
    installed_ = false;
    giveBack.active = 0;
    giveBack.sequenceLength = 0;
    std::set_terminate(giveBack.previousTerminate);
    for (std::size_t at = 0; at < stopSignals.size(); ++at)
        ::sigaction(stopSignals[at], &giveBack.previousActions[at], nullptr);
}

// For "a$<5>b" the match at index 1 moves `at` to the '>' at index 4, the loop steps past it, and
// "ab" is left. A "$<" with no '>' after it is copied as it stands.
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
