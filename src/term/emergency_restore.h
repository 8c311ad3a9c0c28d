// Restores the terminal when the program is stopped where the terminal library cannot end its
// own way: on a stop signal (an action of the host's one registry, after which the signal takes
// its course, so the parent sees how the program ended) and in std::terminate.
#pragma once

#include <string>
#include <string_view>

#include "host/stop_signals.h"

namespace quentaro {

// One at a time. Its actions are async-signal-safe: they only write(2) a prepared sequence
// and tcsetattr(3) the saved modes; endwin() is not safe in a handler and is not called there.
class EmergencyRestore {
  public:
    // Saves the terminal modes of inputFd as they are now (before full-screen mode) and installs
    // the handlers; until arm() they restore only those modes.
    EmergencyRestore(int inputFd, int outputFd);
    ~EmergencyRestore() { disarm(); }
    EmergencyRestore(const EmergencyRestore&) = delete;
    EmergencyRestore& operator=(const EmergencyRestore&) = delete;

    // The control sequence that leaves full-screen mode, written before the modes are restored.
    void arm(std::string_view leaveSequence);
    // Puts back the handlers that were there before; safe to call more than once.
    void disarm();

  private:
    StopActionRegistration registration_;
    bool installed_ = false;
};

// A terminfo string without its padding delays ("$<5>", "$<2*/>"), which only tputs knows how
// to honour and which would otherwise reach the terminal as text.
std::string withoutPadding(std::string_view capability);

}  // namespace quentaro
