// One run of the whole program on a console: the session with its services and the main line.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "console/console.h"
#include "flow/session.h"
#include "plot/plot_files.h"

namespace quentaro {

struct RunOutcome {
    int exitStatus = 0;
    bool keysRanOut = false;
    // The plots of --plots and --svg that could not be written; the run went on without them.
    std::vector<PlotFileFailure> unwrittenPlots;
};

// Runs the program until it ends or its key source runs out.
RunOutcome runSession(Session& session);

// Runs the program on a console with the services the options ask for: the drives of the
// host's file system and, with --plots and --svg, a PNG and an SVG file of every display.
RunOutcome runWithOptions(Console& console, const Options& options);

}  // namespace quentaro
