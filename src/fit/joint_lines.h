// The lines of both shots at once: for one split of each shot's picks into branches, the
// straight lines of a plane model by linear least squares under its constraints (the direct
// wave through each shot with one slowness for both, each refractor's two lines meeting one
// reciprocal time), and the best such lines over the best splits of each shot.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fit/shot_splits.h"

namespace quentaro {

// Indexed from 1 like the program's records; the intercepts and reciprocal times of layers 2 and
// deeper, as the fit's forward model gives them.
struct FitLineSet {
    std::int16_t layerCount = 1;
    double directSlowness = 0.0;  // ms per distance unit
    std::array<double, 5> interceptA{};
    std::array<double, 5> interceptB{};
    std::array<double, 5> reciprocal{};
    // [layer][end]: an intercept no pick determines, as where a wave comes up from the other shot
    // only; it is held at the value of a flat refractor, and the inversion leaves it free.
    std::array<std::array<bool, 2>, 5> unseen{};
    ShotSplit splitA;  // the splits of the picks the lines are of
    ShotSplit splitB;
    double squares = 0.0;        // ms squared, over the picks of every branch
    double robustSquares = 0.0;  // the same with each outlier's taken as the outlier bound's
    bool plausible = false;      // every slope below the layer's above it from both shots, the
                                 // direct wave's above 0
};

// The lines of one split of each shot (offsets from each shot; spread `length`). The direct
// wave needs a point from either shot.
FitLineSet jointLinesOf(const ShotSums& fromA, const ShotSplit& splitA, const ShotSums& fromB,
                        const ShotSplit& splitB, std::int16_t layers, double length);

// The bound beyond which a pick's residual from its line makes it an outlier, from the residuals
// of all picks.
using OutlierBound = double (*)(const std::vector<double>& residuals);

// The same splits' lines again without the picks whose residuals from `lines` lie beyond the
// bound: a wild pick on a short branch would pull its line far from the others.
FitLineSet trimmedLines(const ShotBranches& shots, const FitLineSet& lines, double length,
                        OutlierBound bound);

// The `count` best line sets over the best splits of each shot: plausible ones first, each kind
// in order of squared misfit. With a bound, each set is that of its picks without their outliers
// and is judged by its misfit with each outlier's square taken as the bound's.
std::vector<FitLineSet> bestLineSets(const ShotBranches& shots, std::int16_t layers, double length,
                                     std::size_t count, OutlierBound bound = nullptr);

}  // namespace quentaro
