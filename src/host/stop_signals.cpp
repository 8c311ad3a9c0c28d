// The stop signal handler and the registry it reads, which must be global because a signal
// handler can reach nothing else.
#include "host/stop_signals.h"

#include <cerrno>
#include <stdexcept>

namespace quentaro {
namespace {

constexpr int actionCapacity = 4;

struct Registry {
    std::array<volatile StopAction, actionCapacity> actions{};
    int count = 0;  // read outside the handler only
    volatile std::sig_atomic_t holding = 0;
    volatile std::sig_atomic_t held = 0;
    // An entry of `previous` is to be put back only while the same entry of `installed` is true.
    std::array<struct sigaction, stopSignals.size()> previous{};
    std::array<bool, stopSignals.size()> installed{};
};

Registry registry;

// Clearing the flag makes a second call for the same signal do nothing, so the handler and a later
// remove() can both come here.
void putBack(std::size_t at) {
    if (registry.installed[at]) ::sigaction(stopSignals[at], &registry.previous[at], nullptr);
    registry.installed[at] = false;
}

extern "C" void onStopSignal(int signal) {
    const int savedErrno = errno;
    // Only the first signal of a hold stops here. A second finds `held` set and goes on to the
    // actions below.
    if (registry.holding != 0 && registry.held == 0) {
        registry.held = signal;
        errno = savedErrno;
        return;
    }
    for (int slot = actionCapacity - 1; slot >= 0; --slot)
        if (const StopAction action = registry.actions[static_cast<std::size_t>(slot)]) action();
    // Only the arriving signal gets its earlier course back, so that the raise below does not come
    // to this handler again.
    for (std::size_t at = 0; at < stopSignals.size(); ++at)
        if (stopSignals[at] == signal) putBack(at);
    // Blocked while this handler runs; it takes its earlier course once this returns.
    ::raise(signal);
    // The interrupted code may be about to read errno after a failed call.
    errno = savedErrno;
}

// The flag is tested first because sa_handler holds the handler only when SA_SIGINFO is not set.
bool wasIgnored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

void installHandlers() {
    // Without SA_RESTART: a read waiting for a key returns, so a held signal is seen at once.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // With all stop signals masked, a different one cannot interrupt the actions halfway.
    for (int signal : stopSignals) sigaddset(&action.sa_mask, signal);
    for (std::size_t at = 0; at < stopSignals.size(); ++at) {
        ::sigaction(stopSignals[at], nullptr, &registry.previous[at]);
        registry.installed[at] = !wasIgnored(registry.previous[at]);
        if (registry.installed[at]) ::sigaction(stopSignals[at], &action, nullptr);
    }
}

void noAction() {}

}  // namespace

StopActionRegistration::StopActionRegistration(StopAction action) {
    for (int slot = 0; slot < actionCapacity; ++slot) {
        if (registry.actions[static_cast<std::size_t>(slot)] != nullptr) continue;
        if (registry.count == 0) installHandlers();
        registry.actions[static_cast<std::size_t>(slot)] = action;
        ++registry.count;
        slot_ = slot;
        return;
    }
    throw std::logic_error("too many stop actions at once");
}

// The slot is emptied before the handlers go, so a signal in between no longer runs this action.
void StopActionRegistration::remove() {
    if (slot_ < 0) return;
    registry.actions[static_cast<std::size_t>(slot_)] = nullptr;
    slot_ = -1;
    if (--registry.count > 0) return;
    for (std::size_t at = 0; at < stopSignals.size(); ++at) putBack(at);
}

// The empty action takes one of the four slots just to have the handlers installed, even when
// nothing else is registered.
StopHold::StopHold() : handlers_(noAction) {
    if (registry.holding != 0) throw std::logic_error("one stop hold at a time");
    // Cleared before `holding` is set: a signal left from an earlier hold would make the next one
    // count as the second.
    registry.held = 0;
    registry.holding = 1;
}

// `held` is kept, so heldStopSignal() still answers after the hold is gone, until another begins.
StopHold::~StopHold() {
    registry.holding = 0;
    handlers_.remove();
}

int heldStopSignal() {
    return registry.held;
}

// With SIGINT, which is 2, a raise that returns gives 130.
int endAsStopped(int signal, int status) {
    if (signal == 0) return status;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return 128 + signal;
}

}  // namespace quentaro
