// One run of the whole program on a console: the session with its services and the main line.
#pragma once

#include "app/options.h"
#include "console/console.h"
#include "flow/session.h"

namespace quentaro {

struct RunOutcome {
    int exitStatus = 0;
    bool keysRanOut = false;
};

// Runs the program until it ends or its key source runs out.
RunOutcome runSession(Session& session);

// Runs the program on a console with the services the options ask for: the drives of the
// host's file system and, with --plots, a PNG file of every display.
RunOutcome runWithOptions(Console& console, const Options& options);

}  // namespace quentaro
