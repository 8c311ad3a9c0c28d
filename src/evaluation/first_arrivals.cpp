// Points on the display's lines: the part of the spread crossed since the shot, as a fraction,
// times the line's rise, so that both ends of a line are met exactly. A wave the display does
// not draw, because it cannot exist, arrives nowhere; in the exact geometry a wave arrives only
// where its real path exists.
#include "evaluation/first_arrivals.h"

#include <cstddef>

namespace quentaro {

float lineTime(const LayerModel& model, std::int16_t layer, End shot, float x) {
    const auto i = static_cast<std::size_t>(layer);
    const float length = model.spreadLength;
    const float fromShot = shot == endA ? x : length - x;
    const float intercept = model.interceptTime[i][shot];
    return intercept + (model.farEndTime[i][shot] - intercept) * (fromShot / length);
}

Arrival firstArrival(const LayerModel& model, End shot, float x) {
    Arrival first{lineTime(model, 1, shot, x), 1};
    for (std::int16_t layer = 2; layer <= model.layerCount; ++layer) {
        const auto i = static_cast<std::size_t>(layer);
        if (model.waveImpossible[i] || model.lineUnreached[i][shot]) continue;
        if (model.reachLimited && !(model.reachFrom[i][shot] <= x && x <= model.reachTo[i][shot]))
            continue;
        const float time = lineTime(model, layer, shot, x);
        if (time < first.time) first = {time, layer};
    }
    return first;
}

}  // namespace quentaro
