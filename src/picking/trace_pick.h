// The first break of every trace of one record, as the automatic picker gives it and the view
// corrects it: a time after the shot with its uncertainty, or none, and why.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quentaro {

enum class PickState {
    picked,     // a time, from the trace's own onset
    fromTrend,  // a time taken from the neighbours' trend, the onset being lost in noise
    dead,       // the trace has no signal
    leftOut,    // no time can be given (the reason says why)
    deleted,    // the user deleted it in the view
};

struct TracePick {
    PickState state = PickState::leftOut;
    std::optional<double> time;  // seconds after the shot
    double uncertainty = 0.0;    // seconds, the .sgt err column
    std::string reason;          // for the states without a time
};

// One entry per trace of the record, in the record's trace order.
using GatherPicks = std::vector<TracePick>;

}  // namespace quentaro
