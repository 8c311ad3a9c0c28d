// The report of the pick command: for each record how it was read (format, traces, samples,
// the first sample's time, the source), what its headers note, how many traces were picked and
// how, and one line per trace with its position, time and uncertainty; and the oddities of the
// headers, for standard error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro {

std::string pickReportText(const std::vector<ShotRecord>& records,
                           const std::vector<GatherPicks>& picks);

// "quentaro pick: FILE: ODDITY", one line each.
void tellOddities(const ShotRecord& record, std::ostream& errors);

}  // namespace quentaro
