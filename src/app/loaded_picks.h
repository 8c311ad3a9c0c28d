// Picks made before (an .sgt file, by this program or by hand elsewhere) laid onto the traces
// of shot records, so that the view starts from them: a pick belongs to the record whose
// source stands at its shot and to the trace whose receiver stands at its geophone.
#pragma once

#include <string>
#include <vector>

#include "exchange/sgt_reader.h"
#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro {

struct LoadedPicks {
    std::vector<GatherPicks> picks;  // one list per record, a trace without a pick left out
    std::size_t matched = 0;
    std::size_t unmatched = 0;  // picks of no record's trace
};

LoadedPicks loadedPicks(const std::vector<ShotRecord>& records, const SgtContent& content,
                        const std::string& source);

}  // namespace quentaro
