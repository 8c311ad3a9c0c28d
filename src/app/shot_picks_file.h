// The picks of shot records as an .sgt file: every source and receiver position a sensor, once,
// and every pick with a time a measurement with its uncertainty.
#pragma once

#include <string>
#include <vector>

#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro {

std::string sgtOfShotPicks(const std::vector<ShotRecord>& records,
                           const std::vector<GatherPicks>& picks);

}  // namespace quentaro
