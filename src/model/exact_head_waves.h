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
    // Whether the wave from this shot reaches a geophone or the far end by a real path; when it
    // does not, its line is not drawn and `reason` says why for the receiver nearest to where
    // it would come up.
    bool reaches = false;
    double reachFrom = 0.0;  // the part of the spread, from end A, where the real path exists
    double reachTo = 0.0;
    std::string reason;
};

struct ExactHeadWave {
    int layer = 0;        // the wave runs along the top of this layer, 2 to the number of layers
    bool exists = false;  // its rays can be constructed, so its lines are known
    std::string reason;   // why the wave cannot exist; empty when it exists
    std::array<ExactWaveEnd, 2> end{};  // [endA], [endB]; all 0 when the wave cannot exist

    // Drawn: it exists and reaches a receiver from at least one shot.
    bool drawn() const { return exists && (end[endA].reaches || end[endB].reaches); }
};

// velocities: the velocities of the layers in use, from the top (n of them, n >= 1, each above 0).
// thicknesses: for layers 1 to n - 1, the thickness below end A and below end B, in that order.
// spreadLength: the distance from end A to end B, above 0.
//
// geophones: the receivers' distances from end A; the far end of each shot is one as well.
//
// Returns the head waves of layers 2 to n in that order (none when n is 1). Both ends of a wave
// share the reciprocal time, the forward shot's. An apparent velocity is negative when the line
// falls with distance from its shot and infinite when the wave reaches the surface vertically.
// A wave cannot exist when an interface it depends on crosses the surface or the interface
// above within the spread (a negative thickness), or when its ray would meet or leave an
// interface at 90 degrees or more (a velocity not above the one over it, or a steep dip). Its
// reason says which, in words.
// A shot's wave reaches a receiver when its real path exists: every leg inside its own layer and
// below the surface, met from the side the ray comes from, and a run along the interface of 0
// or more with the wave's layer present under all of it. The numbers of a shot's line are kept
// where the wave reaches no receiver from it: the extrapolations need no real ray.
// Input outside these limits, or not finite, throws std::invalid_argument.
// Where each wave reaches is settled unless asked otherwise. A fit judges each pick itself and
// asks only for the part of the spread where each shot's real path exists (`spanned`: `reaches`
// then says whether that part is empty, and no reason is given); its derivatives need only the
// lines (`skipped`), and they run thousands of times.
enum class WaveReach { settled, spanned, skipped };
std::vector<ExactHeadWave> exactHeadWaves(std::span<const double> velocities,
                                          std::span<const std::array<double, 2>> thicknesses,
                                          double spreadLength,
                                          std::span<const double> geophones = {},
                                          WaveReach reach = WaveReach::settled);

}  // namespace quentaro
