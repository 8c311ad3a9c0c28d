// The starts of a fit of one layer count: intercept-time starts of every plausible split of the
// picks into branches, from each shot alone and from both; a fixed spread of models over the
// velocities and depths the picks allow; and the models of one layer fewer with a thin layer
// added at every depth.
#pragma once

#include <vector>

#include "fit/branch_segments.h"
#include "fit/fit_forward_model.h"

namespace quentaro {

// Each shot's picks as offsets from that shot, in order of offset.
struct ShotBranches {
    std::vector<BranchPoint> fromA;
    std::vector<BranchPoint> fromB;
};

// The intercept-time start of every plausible split of each shot's picks, that shot alone as
// if the layers were flat, and paired with the other shot's best split; in a fixed order.
std::vector<FitModelValues> splitStarts(const ShotBranches& branches, std::int16_t layers,
                                        double length);

// `count` models spread evenly (a Halton sequence) over log velocity from half the slowest to
// twice the fastest apparent velocity of the picks, and over log thickness from 1/200 of the
// spread to half of it.
std::vector<FitModelValues> spreadStarts(const ShotBranches& branches, std::int16_t layers,
                                         double length, std::size_t count);

// Models of one layer more than `fewer`: a thin layer inserted under each of its layers, and a
// new deepest layer at several depths. The first is deep and fast enough to arrive first
// nowhere, so it has the first arrivals of `fewer` itself.
std::vector<FitModelValues> deeperStarts(const FitModelValues& fewer);

}  // namespace quentaro
