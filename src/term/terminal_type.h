// The terminal type the front end opens: the one TERM names when this machine has its terminfo
// description, otherwise the first common type it has (a type new to the machine, such as
// xterm-kitty over ssh, is nearly always one of those underneath).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace quentaro {

// In the order they are tried after TERM.
constexpr std::array<std::string_view, 2> fallbackTerminalTypes{"xterm-256color", "xterm"};

struct TerminalTypeChoice {
    std::string name;       // empty when neither TERM nor a fallback is described
    bool fallback = false;  // name is a fallback in place of TERM
};

TerminalTypeChoice chooseTerminalType(const std::string& requested,
                                      const std::function<bool(const std::string&)>& described);

// Whether the terminfo database of this machine describes the type.
bool terminalTypeDescribed(const std::string& name);

// The line written on standard error after a run on a fallback type.
std::string fallbackNote(std::string_view requested, std::string_view used);

}  // namespace quentaro
