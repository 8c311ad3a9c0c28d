// The signals that stop the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ) and the one
// handler for them all: whoever must undo something before the program ends (remove a
// temporary file, restore the terminal) registers an action here. The handler runs the actions,
// newest first, then lets the signal take the course it would have taken without them: the
// handler that was there before, or the default action.
#pragma once

#include <array>
#include <csignal>

namespace quentaro {

inline constexpr std::array<int, 5> stopSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};

// Runs inside a signal handler: async-signal-safe calls only.
using StopAction = void (*)();

// Registers `action` until the registration goes; the handlers are installed with the first
// registration and the earlier ones put back with the last. A signal that was ignored when
// they were installed stays ignored. At most four at a time (more is a logic_error).
class StopActionRegistration {
  public:
    explicit StopActionRegistration(StopAction action);
    ~StopActionRegistration() { remove(); }
    StopActionRegistration(const StopActionRegistration&) = delete;
    StopActionRegistration& operator=(const StopActionRegistration&) = delete;

    // Safe to call more than once.
    void remove();

  private:
    int slot_ = -1;
};

// While a StopHold lives, the first stop signal is only noted: no action runs and the program
// goes on, to end its own way once it sees heldStopSignal() (its key reads return then). A
// second signal takes its course at once. One at a time.
class StopHold {
  public:
    StopHold();
    ~StopHold();
    StopHold(const StopHold&) = delete;
    StopHold& operator=(const StopHold&) = delete;

  private:
    StopActionRegistration handlers_;
};

// The signal a StopHold noted, 0 while none.
int heldStopSignal();

// Once a run that a held `signal` ended has kept what it holds and the hold is gone: the signal
// raised again with its default action, so that the parent learns how the run ended, as it
// would have without the hold. `status` when `signal` is 0; 128 + signal should the raise return.
int endAsStopped(int signal, int status);

}  // namespace quentaro
