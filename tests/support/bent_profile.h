// Picks of a reversed profile over a refractor that bends, as real ones do: two layers, the
// refractor's depth rising and falling along the spread, each pick the earlier of the direct
// wave and the delay-time head wave, with Gaussian noise and a few wild picks. No plane model
// makes these times; a fit that takes the bend for bad picks fails on them.
#pragma once

#include <cstdint>
#include <vector>

#include "evaluation/pick_rows.h"
#include "state/program_state.h"

namespace quentaro::testing {

struct WildPick {
    std::size_t row;  // 1-based
    End shot;
    float error;  // ms added to the pick
};

struct BentShape {
    float spacing = 5.0f;  // 24 geophones, the shots at the end geophones
    float upperVelocity = 0.5f;
    float lowerVelocity = 2.0f;
    float depth = 10.0f;       // of the refractor, on average
    float amplitude = 0.6f;    // of its bend
    float wavelength = 70.0f;  // of its bend
    float noise = 0.2f;        // ms, the standard deviation
    std::vector<WildPick> wild;
};

struct BentProfile {
    ModelParameters spread;  // the geophones, no layers
    PickRows picks;
};

BentProfile bentProfile(const BentShape& shape, std::uint32_t seed);

}  // namespace quentaro::testing
