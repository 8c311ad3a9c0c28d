// The fit's own forward model, in double precision: from the velocities, the thicknesses at both
// ends and the spread length to the straight lines of every layer, as intercept times at A and
// B and the reciprocal time. One function per geometry, chosen in one place.
#pragma once

#include <array>
#include <cstdint>

#include "model/model_geometry.h"

namespace quentaro {

// Indexed from 1 like the program's records; thickness entries 1 to layerCount - 1 are used.
struct FitModelValues {
    std::int16_t layerCount = 1;
    std::array<double, 5> velocity{};
    std::array<double, 4> thicknessA{};
    std::array<double, 4> thicknessB{};
    double spreadLength = 0.0;
};

struct FitLines {
    std::array<double, 5> interceptA{};
    std::array<double, 5> interceptB{};
    std::array<double, 5> reciprocal{};
    // [layer]: a head wave the geometry says cannot exist; its numbers are 0 and it is never
    // a first arrival.
    std::array<bool, 5> impossible{};
    // Exact geometry, when the arrivals were asked for: [layer][end], the part of the spread,
    // from end A, where the shot's wave has a real path; from +infinity to -infinity where it
    // has none. A wave is a first arrival only there, as on the display.
    bool reachLimited = false;
    std::array<std::array<double, 2>, 5> reachFrom{};
    std::array<std::array<double, 2>, 5> reachTo{};
};

// What a caller needs of the lines: where each wave arrives as well, to find a pick's first
// arrival, or the lines alone, for derivatives at picks whose wave is already chosen (the
// thousands of evaluations of a fit, which the reach would double).
enum class FitNeed { arrivals, linesOnly };

using FitForwardModel = FitLines (*)(const FitModelValues&, FitNeed);

// The program's classic geometry, formula for formula, in double precision; every wave
// arrives along the whole spread.
FitLines classicFitLines(const FitModelValues& values, FitNeed need);

// The exact geometry: the head waves traced by Snell's law, the direct wave x / V1. Values the
// tracing cannot take (a velocity or depth that is not finite) give lines that are not finite.
FitLines exactFitLines(const FitModelValues& values, FitNeed need);

FitForwardModel fitForwardModelFor(Geometry geometry);

// The earliest of the lines whose wave arrives at x for one shot, and its layer.
struct FitArrival {
    double time = 0.0;
    std::int16_t layer = 1;
};
FitArrival fitFirstArrival(const FitLines& lines, std::int16_t layerCount, bool fromA, double x,
                           double length);

// The time of a layer's line at distance x from end A for the shot at `fromA` (true) or at B.
double fitLineTime(const FitLines& lines, std::int16_t layer, bool fromA, double x, double length);

}  // namespace quentaro
