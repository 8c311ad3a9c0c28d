// The console's last screen as lines for the shell, written once the terminal is restored
// after an end other than the normal one, so that the general error stop's message stays in
// view after the full-screen display is gone.
#pragma once

#include <string>

#include "console/console.h"

namespace quentaro {

// Rows 1 up to the last one that is not blank, trailing blanks dropped, each ended by "\n";
// graphics cells as the terminal shows them (braille only with utf8).
std::string screenForShell(const Console& console, bool utf8);

}  // namespace quentaro
