// The stop action and terminate handler, and the state they read, which must be global: a
// signal handler can reach nothing else.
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

#include "host/whole_write.h"

namespace quentaro {
namespace {

constexpr std::size_t sequenceCapacity = 512;

// The constructor and arm() fill this in the normal course of the program; giveBackNow() may read
// it from a signal handler. The fixed array spares the handler any allocation.
struct GiveBackState {
    volatile std::sig_atomic_t active = 0;
    volatile std::sig_atomic_t sequenceLength = 0;
    int inputFd = -1;
    int outputFd = -1;
    bool haveModes = false;
    termios modes{};
    std::array<char, sequenceCapacity> sequence{};
    std::terminate_handler previousTerminate = nullptr;
};

GiveBackState giveBack;

void giveBackNow() {
    if (giveBack.active == 0) return;
    // A failed write is ignored, so that the modes are still put back after it.
    static_cast<void>(writeAll(
        giveBack.outputFd, std::string_view(giveBack.sequence.data(),
                                            static_cast<std::size_t>(giveBack.sequenceLength))));
    if (giveBack.haveModes) ::tcsetattr(giveBack.inputFd, TCSANOW, &giveBack.modes);
}

void onTerminate() {
    giveBackNow();
    // The work is done once: a later giveBackNow() returns at its first test. The abort below ends
    // the program should the previous handler return.
    giveBack.active = 0;
    if (giveBack.previousTerminate != nullptr) giveBack.previousTerminate();
    std::abort();
}

// Runs in the constructor's initializer list, so a second owner throws before it can overwrite the
// first one's descriptors and modes.
StopAction claimGiveBack() {
    if (giveBack.active != 0) throw std::logic_error("the terminal is restored by one owner");
    return giveBackNow;
}

}  // namespace

EmergencyGiveBack::EmergencyGiveBack(int inputFd, int outputFd) : registration_(claimGiveBack()) {
    giveBack.inputFd = inputFd;
    giveBack.outputFd = outputFd;
    giveBack.haveModes = ::tcgetattr(inputFd, &giveBack.modes) == 0;
    giveBack.sequenceLength = 0;
    // Set only after the descriptors and modes are in place; the action is registered earlier and
    // does nothing until then.
    giveBack.active = 1;
    giveBack.previousTerminate = std::set_terminate(onTerminate);
    installed_ = true;
}

void EmergencyGiveBack::arm(std::string_view leaveSequence) {
    // Length 0 while the bytes are copied means that a signal in between writes no sequence, not a
    // half-copied one. A sequence over 512 bytes is cut to its first 512.
    giveBack.sequenceLength = 0;
    const std::size_t length = std::min(leaveSequence.size(), sequenceCapacity);
    std::memcpy(giveBack.sequence.data(), leaveSequence.data(), length);
    giveBack.sequenceLength = static_cast<std::sig_atomic_t>(length);
}

void EmergencyGiveBack::disarm() {
    if (!installed_) return;
    installed_ = false;
    // Cleared first, so a signal during the following steps finds nothing to restore.
    giveBack.active = 0;
    giveBack.sequenceLength = 0;
    std::set_terminate(giveBack.previousTerminate);
    registration_.remove();
}

std::string withoutPadding(std::string_view capability) {
    std::string plain;
    for (std::size_t at = 0; at < capability.size(); ++at) {
        // "ab$<5>c" becomes "abc": at moves to the '>' and the loop steps past it. A "$<" that is
        // never closed is kept as text.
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
