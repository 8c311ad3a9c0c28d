// The terminal's size against the 80 x 25 screen, and the message that stands in place of the
// screen while the terminal is smaller, in terminal lines and columns.
#pragma once

#include <string>
#include <vector>

namespace quentaro {

bool terminalHoldsScreen(int lines, int columns);

// The message, word-wrapped into at most `lines` lines of at most `columns` characters.
std::vector<std::string> tooSmallMessage(int lines, int columns);

}  // namespace quentaro
