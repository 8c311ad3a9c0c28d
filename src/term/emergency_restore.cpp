// The stop action and terminate handler, and the state they read, which must be global: a
// signal handler can reach nothing else.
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

#include "host/whole_write.h"

namespace quentaro {
namespace {

constexpr std::size_t sequenceCapacity = 512;

// Shared between the owner object, which writes it, and restoreNow(), which may interrupt the
// owner at any point; active and sequenceLength therefore say what may be used.
struct RestoreState {
    volatile std::sig_atomic_t active = 0;
    volatile std::sig_atomic_t sequenceLength = 0;
    int inputFd = -1;
    int outputFd = -1;
    bool haveModes = false;
    termios modes{};
    std::array<char, sequenceCapacity> sequence{};
    std::terminate_handler previousTerminate = nullptr;
};

RestoreState restore;

void restoreNow() {
    if (restore.active == 0) return;
    // Length 0, as before arm(), writes no bytes and leaves only the modes to restore. The write's
    // result is dropped because the modes must go back either way.
    static_cast<void>(writeAll(restore.outputFd,
                               std::string_view(restore.sequence.data(),
                                                static_cast<std::size_t>(restore.sequenceLength))));
    if (restore.haveModes) ::tcsetattr(restore.inputFd, TCSANOW, &restore.modes);
}

void onTerminate() {
    restoreNow();
    // Turns restoreNow() off before control passes to the previous handler, so the sequence is not
    // written again by a later call.
    restore.active = 0;
    if (restore.previousTerminate != nullptr) restore.previousTerminate();
    std::abort();
}

// Gives the registration its action, or throws while another owner is active; the state is then
// still untouched.
StopAction claimRestore() {
    if (restore.active != 0) throw std::logic_error("the terminal is restored by one owner");
    return restoreNow;
}

}  // namespace

EmergencyRestore::EmergencyRestore(int inputFd, int outputFd) : registration_(claimRestore()) {
    restore.inputFd = inputFd;
    restore.outputFd = outputFd;
    // If inputFd is no terminal this fails, haveModes is false and restoreNow() leaves the modes
    // alone.
    restore.haveModes = ::tcgetattr(inputFd, &restore.modes) == 0;
    restore.sequenceLength = 0;
    restore.active = 1;
    restore.previousTerminate = std::set_terminate(onTerminate);
    installed_ = true;
}

void EmergencyRestore::arm(std::string_view leaveSequence) {
    restore.sequenceLength = 0;
    const std::size_t length = std::min(leaveSequence.size(), sequenceCapacity);
    // Copied between the two settings of sequenceLength, so the length never covers bytes not yet
    // written. At most sequenceCapacity bytes fit; the rest of a longer sequence is dropped.
    std::memcpy(restore.sequence.data(), leaveSequence.data(), length);
    restore.sequenceLength = static_cast<std::sig_atomic_t>(length);
}

void EmergencyRestore::disarm() {
    // The flag makes a second call, such as the destructor's after an explicit disarm(), do
    // nothing; it must not reset the state of a later owner.
    if (!installed_) return;
    installed_ = false;
    restore.active = 0;
    restore.sequenceLength = 0;
    std::set_terminate(restore.previousTerminate);
    registration_.remove();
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
