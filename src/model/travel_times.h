// The time-distance lines of the layer model: the arrival time of each layer at a distance from
// a shot, and for both shots the intercept times, reciprocal times and apparent velocities.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

// The time of the arrival of layer (1 to the model's layerCount) at distance x from the shot,
// using the thicknesses at end `end`: the direct wave for layer 1, the head wave along its top
// for the others. Needs the angles of computeRayGeometry. A value beyond the float range raises
// overflow at ErrorLocation::travelTimes; a layer outside 1 to layerCount throws std::out_of_range.
float layerTravelTime(const ModelParameters& parameters, const LayerModel& model,
                      std::int16_t layer, float x, End end);

// Fills farEndTime, interceptTime and apparentVelocity for layers 1 to layerCount, after
// computeRayGeometry; deeper entries keep their values. A far-end time equal to the intercept
// time raises divisionByZero, a value beyond the float range overflow, both at
// ErrorLocation::travelTimes.
void computeTravelTimes(const ModelParameters& parameters, LayerModel& model);

}  // namespace quentaro
