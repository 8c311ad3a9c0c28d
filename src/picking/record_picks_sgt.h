// The picks of shot records as a unified data file (".sgt"): every source and receiver one
// sensor ("#x y", y the elevation where the records or geometry files give one), then one line
// "s g t err" for every trace with a time, in seconds. What `pick -o` writes and the view saves.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro {

// Positions closer than this (m) are one sensor: a geophone and a shot at one station.
constexpr double sameSensorTolerance = 0.001;

struct RecordPicksText {
    std::string text;
    std::vector<std::string> report;    // the sensors and picks written
    std::vector<std::string> warnings;  // what was left out or assumed
    std::optional<std::string> error;   // nothing can be written (a position not known)
};

// `picks[i]` belongs to `records[i]`; the records' traces in their order. Dead, left out and
// deleted traces have no line; the states with a time do.
RecordPicksText sgtOfRecordPicks(const std::vector<ShotRecord>& records,
                                 const std::vector<GatherPicks>& picks);

// The file written whole or not at all (host's atomic writer); raises FileError "PATH: ..."
// on a fault of the file or on the content's error, and writes nothing then.
RecordPicksText writeRecordPicks(const std::filesystem::path& path,
                                 const std::vector<ShotRecord>& records,
                                 const std::vector<GatherPicks>& picks);

}  // namespace quentaro
