// Residuals in the model's own single precision; only the sums of squares are carried in double,
// so that many picks add up without loss.
#include "evaluation/misfit.h"

#include <cmath>

#include "evaluation/first_arrivals.h"

namespace quentaro {
namespace {

// Each row is tried for the shot at endA and for the one at the other end, and a time that counts
// as a pick gets a residual against the model's first arrival there. Picks off the spread are
// listed as well but stay out of the count, the RMS and the largest residual.
PickResidual residualOf(const LayerModel& model, std::size_t row, End shot, float distance,
                        float time) {
    PickResidual pick{row, shot, distance, time, 0.0f, 0.0f, 0, false};
    pick.onSpread = distance >= 0.0f && distance <= model.spreadLength;
    // firstArrival takes distances on the spread only, so modelTime, residual and layer keep their
    // zeros here.
    if (!pick.onSpread) return pick;
    const Arrival arrival = firstArrival(model, shot, distance);
    pick.modelTime = arrival.time;
    pick.layer = arrival.layer;
    pick.residual = time - arrival.time;
    return pick;
}

}  // namespace

Misfit misfitOf(const LayerModel& model, const PickRows& picks) {
    Misfit misfit;
    double sumOfSquares = 0.0;
    for (std::size_t row = 1; row <= picks.size(); ++row) {
        const PickRow& pick = picks[row - 1];
        for (const End shot : bothEnds) {
            const float time = shot == endA ? pick.forwardTime : pick.reverseTime;
            if (!isPick(time)) continue;
            const PickResidual residual = residualOf(model, row, shot, pick.distance, time);
            misfit.residuals.push_back(residual);
            if (!residual.onSpread) continue;
            const double value = static_cast<double>(residual.residual);
            sumOfSquares += value * value;
            misfit.largest = std::max(misfit.largest, std::fabs(value));
            ++misfit.counted;
        }
    }
    // With nothing counted the division would be 0 by 0, so rms stays 0. Residuals of 3 and -4 ms
    // give sqrt(25 / 2), about 3.54.
    if (misfit.counted > 0)
        misfit.rms = std::sqrt(sumOfSquares / static_cast<double>(misfit.counted));
    return misfit;
}

}  // namespace quentaro
