// Keys typed while the start-up probe read the terminal, which ncurses never saw: their bytes
// cut into the inputs ncurses would have made of them, so they decode as every other key.
#pragma once

#include <string_view>
#include <vector>

#include "term/terminal_keys.h"

namespace quentaro {

// An escape sequence (ESC [ ... final, ESC O letter) is one function key, ESC O M the keypad's
// Enter; an ESC followed by anything else is the ESC key. With `utf8` the bytes of one UTF-8
// character are one input; otherwise, as when ncurses reads them, every byte is one.
std::vector<TerminalInput> typedAheadInputs(std::string_view bytes, bool utf8);

}  // namespace quentaro
