// One run of the whole program on a console: the session with its services, the main line,
// and the screen as text once the keys of a scripted run are used up.
#pragma once

#include <optional>
#include <string>

#include "app/options.h"
#include "console/console.h"
#include "exchange/model_file.h"
#include "flow/session.h"

namespace quentaro {

struct RunOutcome {
    int exitStatus = 0;
    bool keysRanOut = false;
    ModelParameters endParameters;  // the parameters held when the program ended
};

// Runs the program until it ends or its key source runs out.
RunOutcome runSession(Session& session);

// The --model file, read before the terminal is touched; nothing without the option. A bad
// file throws FileError ("FILE line N: WHAT").
std::optional<ModelFile> readStartModel(const Options& options);

// Runs the program on a console with the services the options ask for: the drives of the
// host's file system, with --plots a PNG file of every display, and the start values of the
// --model file.
RunOutcome runWithOptions(Console& console, const Options& options,
                          const std::optional<ModelFile>& startModel = std::nullopt);

// With --save-model, writes the parameters the run ended with, atomically, keeping the start
// file's geometry; a failure throws FileError.
void saveEndModel(const Options& options, const RunOutcome& outcome,
                  const std::optional<ModelFile>& startModel);

// The screen as it stands, as 25 lines of UTF-8 (trailing blanks dropped): the text screen, or
// the graphics screen cell by cell.
std::string screenAsText(const Console& console);

}  // namespace quentaro
