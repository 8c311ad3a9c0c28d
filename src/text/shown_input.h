// Input as a message may show it: a line of a file, a file name or an option value can hold
// bytes that a terminal takes as commands (ESC starts a control sequence, BEL rings), so every
// message that quotes input passes it through here first.
#pragma once

#include <string>
#include <string_view>

namespace quentaro {

// The text with each control byte (C0, DEL, the C1 controls) and each byte that is not part of
// valid UTF-8 written as "\xHH"; printable ASCII and valid UTF-8 stay as they are.
std::string shownInput(std::string_view text);

}  // namespace quentaro
