// The ncurses screen for one run: opened on standard input and output with the modes the
// program needs, and ended (the terminal restored as it was) exactly once.
#pragma once

#include <memory>
#include <string>

#include "render/graphics_way.h"
#include "term/image/graphics_choice.h"
#include "term/terminal_screen.h"

struct screen;  // ncurses' SCREEN

namespace quentaro {

class TerminalSession {
  public:
    // Opens the terminal named by TERM, or a common type in its place where this machine has no
    // description of it; on failure returns null and a one-line reason.
    static std::unique_ptr<TerminalSession> open(std::string& failure);
    ~TerminalSession() { end(); }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    TerminalAbilities abilities() const { return abilities_; }
    // The line for standard error after the run when a type other than TERM was opened, or "".
    const std::string& fallbackNote() const { return fallbackNote_; }
    // The control sequences that leave full-screen mode, for the emergency restore.
    std::string leaveSequence() const;
    // The control sequence that clears the whole terminal screen.
    std::string clearSequence() const;
    // Leaves full-screen mode and restores the terminal's modes; safe to call more than once.
    void end();

  private:
    explicit TerminalSession(struct screen* screen) : screen_(screen) {}
    void configure();

    struct screen* screen_;
    TerminalAbilities abilities_;
    std::string fallbackNote_;
};

}  // namespace quentaro
