// The gather view: the screen on which a user checks the picks of shot records against their
// traces and corrects them, one key at a time, saving when asked. It runs on the graphics
// screen of the console until the user quits, the keys stop or a stop signal ends the run; the
// picks as they stand then come back to the caller, which may keep what was not saved.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro {

// Where `s` saves: the file as messages name it, and the save itself, which writes the picks of
// every record whole (or not at all) and says what went wrong, naming the file.
struct PickSaving {
    std::string target;
    std::function<std::optional<std::string>(const std::vector<GatherPicks>&)> save;
};

enum class ViewEnd : std::uint8_t {
    quit,        // the user's own quit
    stopped,     // a stop signal held for the run (its number in `signal`)
    inputEnded,  // the terminal gave no more input
    keysRanOut,  // a script's keys ran out
};

struct GatherViewOutcome {
    ViewEnd end = ViewEnd::quit;
    int signal = 0;
    bool unsaved = false;  // the picks changed since the last save
    std::vector<GatherPicks> picks;
};

// `picks` holds one list per record (a missing one, or a missing trace, has no picks). Without
// records the view ends at once; a record without traces shows as empty.
GatherViewOutcome showGatherView(Console& console, const std::vector<ShotRecord>& records,
                                 std::vector<GatherPicks> picks, const PickSaving& saving);

}  // namespace quentaro
