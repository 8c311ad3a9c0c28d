// One run of the whole program on a console: the session with its services and the main line.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "console/console.h"
#include "exchange/model_file.h"
#include "flow/session.h"
#include "plot/plot_files.h"

namespace quentaro {

struct RunOutcome {
    int exitStatus = 0;
    bool keysRanOut = false;
    // The plots of --plots and --svg that could not be written; the run went on without them.
    std::vector<PlotFileFailure> unwrittenPlots;
    ModelParameters endParameters;  // the parameters held when the program ended
    int stoppedBy = 0;              // the stop signal that ended the run, 0 for none
};

// Runs the program until it ends, its key source runs out, a held stop signal stops it or its
// terminal gives no more input; the outcome holds the parameters of the end in every case.
RunOutcome runSession(Session& session);

// The --model file, read before the terminal is touched; nothing without the option. A bad
// file throws FileError ("FILE line N: WHAT").
std::optional<ModelFile> readStartModel(const Options& options);

// The --picks file, read before the terminal is touched, as the pick table it gives; nothing
// without the option. Its warnings, and for an .sgt file the shots and geophones taken, go to
// `notes`. A file that cannot be read throws FileError ("FILE line N: WHAT").
std::optional<PickTable> readStartPicks(const Options& options, std::ostream& notes);

// Puts the rows read into the table as the load step does: rows from 1 on, `pickCount` the
// rows read, the rows after them left as they were.
void takeLoadedPicks(PickTable& table, const PickTable& read);

// Runs the program on a console with the services the options ask for: the drives of the
// host's file system, with --plots and --svg a PNG and an SVG file of every display, the
// start values of the --model file and the picks of the --picks file.
RunOutcome runWithOptions(Console& console, const Options& options,
                          const std::optional<ModelFile>& startModel = std::nullopt,
                          const std::optional<PickTable>& startPicks = std::nullopt);

// With --save-model, writes the parameters the run ended with, atomically, with the run's
// geometry; a failure throws FileError.
void saveEndModel(const Options& options, const RunOutcome& outcome,
                  const std::optional<ModelFile>& startModel);

}  // namespace quentaro
