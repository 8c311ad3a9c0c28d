// The head waves of a layered model with plane interfaces, traced exactly by Snell's law in
// double precision. Interface k is the plane through the summed thicknesses of layers 1 to k
// below end A and below end B; each head wave leaves the shot, refracts at every interface it
// crosses, runs along the top of its layer at the critical angle and comes back up the same way.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "state/program_state.h"

namespace quentaro {

// The straight time-distance line of a head wave for the shot at one end, times in the unit of
// distance over the unit of velocity.
struct ExactWaveEnd {
    double interceptTime = 0.0;     // the line extrapolated to the shot point
    double reciprocalTime = 0.0;    // the line at the other end of the spread
    double apparentVelocity = 0.0;  // spread length over the time the line takes to cross it
};

struct ExactHeadWave {
    int layer = 0;  // the wave runs along the top of this layer, 2 to the number of layers
    bool exists = false;
    std::string reason;                 // why the wave cannot exist; empty when it exists
    std::array<ExactWaveEnd, 2> end{};  // [endA], [endB]; all 0 when the wave cannot exist
};

// velocities: the velocities of the layers in use, from the top (n of them, n >= 1, each above 0).
// thicknesses: for layers 1 to n - 1, the thickness below end A and below end B, in that order.
// spreadLength: the distance from end A to end B, above 0.
//
// Returns the head waves of layers 2 to n in that order (none when n is 1). Both ends of a wave
// share the reciprocal time, the forward shot's. An apparent velocity is negative when the line
// falls with distance from its shot and infinite when the wave reaches the surface vertically.
// A wave cannot exist when an interface it depends on crosses the surface or the interface
// above within the spread (a negative thickness), when its ray would meet or leave an interface
// at 90 degrees or more (a velocity not above the one over it, or a steep dip), or when its ray
// would pass beyond an end of the spread where two of the planes have crossed. Its reason says
// which, in words.
// Input outside these limits, or not finite, throws std::invalid_argument.
std::vector<ExactHeadWave> exactHeadWaves(std::span<const double> velocities,
                                          std::span<const std::array<double, 2>> thicknesses,
                                          double spreadLength);

}  // namespace quentaro
