// The entry of the terminal front end: runs the program on a console shown in the terminal and
// restores the terminal as it was, however the run ends.
#pragma once

#include <functional>

#include "console/console.h"
#include "render/graphics_way.h"

namespace quentaro {

// Sets up the terminal (ncursesw on standard input and output), builds the console on it, runs
// `program` and returns its status. The terminal is restored on the program's end, on an
// exception (rethrown once the terminal is back), on SIGINT, SIGTERM, SIGHUP and SIGQUIT (the
// signal is then raised again with its default action) and in std::terminate; Ctrl-Z suspends
// with the terminal restored and repaints on resume.
// The graphics screen is shown as `graphics` asks: in a forced way, or (automatic) in the way
// the terminal's answer to a probe made once before the first screen allows (cells inside
// tmux, where nothing is asked). A picture is taken away again when the text screen comes back
// and on every way out listed above.
// After a status other than 0 the last screen is written to standard output, so that an error
// message stays readable once the full-screen display is gone.
// A TERM without a terminfo description here is replaced by xterm-256color or xterm where those
// exist, with a one-line note on standard error after the run.
// A terminal that cannot be set up (TERM unset or unknown, no cursor addressing): a one-line
// message "quentaro: cannot use the terminal: REASON" on standard error and status 2; the same
// message and status 2 when the terminal stops giving input during the run, once the terminal
// is restored (a program that catches the key source's InputEnded ends its own way first).
int runInTerminal(GraphicsRequest graphics, const std::function<int(Console&)>& program);

}  // namespace quentaro
