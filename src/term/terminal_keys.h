// The decoding of what the terminal library reads into the program's keys, once, at the
// boundary: nothing past it sees a terminal's key codes.
#pragma once

#include <cstdint>

#include "console/keys.h"

namespace quentaro {

// One result of a wide-character read: a function key's code (functionKey) or a character.
struct TerminalInput {
    bool functionKey = false;
    std::uint32_t code = 0;
};

// ENTER is CR, LF or the keypad's Enter; backspace is DEL, BS or the Backspace key; ESC is ESC;
// every other byte below 128 is that character, as a key file gives it; characters beyond ASCII
// and all other function keys (arrows, F1...) are keys that yield no character, the cursor keys
// and the page keys among them marked as such.
Key decodeTerminalKey(TerminalInput input);

}  // namespace quentaro
