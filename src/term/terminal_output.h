// Bytes written to the terminal past ncurses: the image sequences and the probe, which ncurses
// has no way to send. Written only between ncurses' refreshes, when its own output is flushed.
#pragma once

#include <string_view>

namespace quentaro {

// Writes every byte, going on after an interrupted write; gives up silently when the terminal
// is gone, as nothing more can be shown then. Safe in a signal handler: it calls write(2) only.
void writeToTerminal(int outputFd, std::string_view bytes);

}  // namespace quentaro
