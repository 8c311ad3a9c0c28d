// The picture of a shot gather for a report: every trace as a wiggle with its positive lobes
// filled, at its receiver's place along the line, time running down, and the picks marked on
// the traces (a bar for a pick of its own onset, an open ring for one from the neighbours'
// trend); dead traces are drawn grey.
#pragma once

#include <string>

#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro {

struct GatherFigureOptions {
    double gainControl = 0.0;  // s: the AGC window, 0 for traces scaled each to its own RMS
    double until = 0.0;        // s after the shot: the end of the time shown, 0 for its choice
};

// Writes the picture to `path` (.svg, .png or .pdf); a fault throws FileError.
void writeGatherFigure(const ShotRecord& record, const GatherPicks& picks, const std::string& path,
                       const GatherFigureOptions& options = {});

}  // namespace quentaro
