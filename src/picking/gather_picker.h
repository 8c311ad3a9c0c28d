// The automatic first-break picker of a shot gather. Each trace gets its onset from its own
// energy (a first rise, refined by Akaike's criterion); the gather then checks every pick
// against the trend of its clear neighbours, repicks near the trend where a pick strays, and
// takes the trend itself where the onset is lost in noise. Traces without signal are dead.
#pragma once

#include "picking/trace_filters.h"
#include "picking/trace_pick.h"
#include "records/shot_record.h"

namespace quentaro {

struct PickerOptions {
    BandPass band;                   // applied before picking; none by default
    double slowestVelocity = 100.0;  // m/s: no first break moves out slower
    double window = 0.005;           // s: the energy windows, about half a period of a first break
};

// One pick for each trace of the record, in its order.
GatherPicks pickGather(const ShotRecord& record, const PickerOptions& options = {});

// The traces as the picker sees them: without their mean, band-passed as asked.
std::vector<std::vector<float>> preparedTraces(const ShotRecord& record, const BandPass& band);

}  // namespace quentaro
