// Positions match within the tolerance by which the .sgt writer makes one sensor of two.
#include "app/loaded_picks.h"

#include <cmath>

#include "picking/record_picks_sgt.h"

namespace quentaro {
namespace {

// Lays the picks of an .sgt file onto the traces of the records by position along x. Every trace
// starts as left out; then each pick searches the records and their traces in order and fills the
// first whose given source and receiver both match.
bool samePlace(double a, double b) {
    return std::fabs(a - b) <= sameSensorTolerance;
}

}  // namespace

LoadedPicks loadedPicks(const std::vector<ShotRecord>& records, const SgtContent& content,
                        const std::string& source) {
    LoadedPicks loaded;
    for (const ShotRecord& record : records)
        loaded.picks.emplace_back(record.traces.size(), TracePick{PickState::leftOut, std::nullopt,
                                                                  0.0, "no pick in " + source});
    for (const SgtPick& pick : content.picks) {
        bool found = false;
        // A record whose source matches but which has no matching receiver does not end the
        // search; the next record is tried.
        for (std::size_t r = 0; r < records.size() && !found; ++r) {
            if (!records[r].sourceGiven ||
                !samePlace(records[r].source.x, content.sensorX[pick.shot]))
                continue;
            for (std::size_t t = 0; t < records[r].traces.size() && !found; ++t) {
                const Trace& trace = records[r].traces[t];
                if (!trace.receiverGiven ||
                    !samePlace(trace.receiver.x, content.sensorX[pick.geophone]))
                    continue;
                // Without an err column, a pick is as good as one sample.
                const double uncertainty =
                    pick.errorMs ? *pick.errorMs / 1000.0 : records[r].sampleInterval;
                // Milliseconds become seconds, 12.5 to 0.0125. A later pick for the same trace
                // replaces this one, and both count as matched.
                loaded.picks[r][t] = {PickState::picked, pick.timeMs / 1000.0, uncertainty, ""};
                found = true;
            }
        }
        ++(found ? loaded.matched : loaded.unmatched);
    }
    return loaded;
}

}  // namespace quentaro
