// The choice of terminal type and the terminfo look-up behind it. <term.h> defines a macro for
// every capability name, so it is included here and nowhere else.
#include "term/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace quentaro {

TerminalTypeChoice chooseTerminalType(const std::string& requested,
                                      const std::function<bool(const std::string&)>& described) {
    if (described(requested)) return {requested, false};
    for (const std::string_view fallback : fallbackTerminalTypes)
        if (described(std::string(fallback))) return {std::string(fallback), true};
    return {};
}

bool terminalTypeDescribed(const std::string& name) {
    // setupterm only reads the description (newterm on an unknown type would keep memory of a
    // half-made screen); the description is let go at once.
    int found = 0;
    if (setupterm(name.c_str(), STDOUT_FILENO, &found) != OK) return false;
    del_curterm(cur_term);
    return true;
}

std::string fallbackNote(std::string_view requested, std::string_view used) {
    return "quentaro: TERM '" + std::string(requested) + "' has no terminfo entry; ran as '" +
           std::string(used) + "'\n";
}

}  // namespace quentaro
