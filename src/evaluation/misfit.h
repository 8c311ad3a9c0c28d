// How far picks lie from a model's first arrivals: each pick's residual and wave, and the RMS
// and the largest residual of the picks on the spread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "evaluation/pick_rows.h"
#include "state/program_state.h"

namespace quentaro {

struct PickResidual {
    std::size_t row = 0;  // 1-based row of the pick file
    End shot = endA;
    float distance = 0.0f;
    float pickTime = 0.0f;
    float modelTime = 0.0f;  // meaningful only on the spread
    float residual = 0.0f;   // pick minus model
    std::int16_t layer = 0;
    bool onSpread = false;  // a pick beyond either end is shown but not counted
};

struct Misfit {
    std::vector<PickResidual> residuals;  // forward and reverse pick of each row in turn
    std::size_t counted = 0;              // picks on the spread
    double rms = 0.0;                     // ms, over the counted picks
    double largest = 0.0;                 // ms, the largest magnitude of a counted residual
};

Misfit misfitOf(const LayerModel& model, const PickRows& picks);

}  // namespace quentaro
