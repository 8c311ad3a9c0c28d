// The starts of a fit of one layer count: the plane models of the best straight lines of the
// picks, from every split of each shot's picks into branches; the models of one layer fewer
// with a layer added; and a spread of models over what the picks allow.
#pragma once

#include <vector>

#include "fit/fit_forward_model.h"
#include "fit/joint_lines.h"
#include "fit/shot_splits.h"
#include "fit/velocity_bounds.h"

namespace quentaro {

// The models of the `count` best line sets of the picks (offsets from each shot), best first:
// one group per line set (the lines of its picks without those `bound` makes outliers), of one
// model, or of several where a refractor is seen from one shot only and its velocity is guessed
// (the caller keeps the group's best).
std::vector<std::vector<FitModelValues>> lineStarts(const ShotBranches& shots, std::int16_t layers,
                                                    double length, FitForwardModel forward,
                                                    const VelocityBounds& bounds, std::size_t count,
                                                    OutlierBound bound);

// `count` models spread evenly (a Halton sequence) over log velocity from half the slowest to
// three times the fastest apparent velocity of the picks, and over log thickness from 1/200 of
// the spread to half of it: for picks whose branches are not in the order of their layers.
std::vector<FitModelValues> spreadStarts(const ShotBranches& shots, std::int16_t layers,
                                         double length, const VelocityBounds& bounds,
                                         std::size_t count);

// Models of one layer more than `fewer`: a thin layer inserted under each of its layers, and a
// new deepest layer at several depths. The first is deep and fast enough to arrive first
// nowhere, so it has the first arrivals of `fewer` itself.
std::vector<FitModelValues> deeperStarts(const FitModelValues& fewer);

}  // namespace quentaro
