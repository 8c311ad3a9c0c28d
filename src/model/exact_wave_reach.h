// Where the head wave of one shot arrives: the rule that a receiver gets the wave only by its
// real path, applied to the whole spread at once.
#pragma once

#include <cstddef>

#include "model/exact_head_waves.h"
#include "model/exact_rays.h"

namespace quentaro::exact_rays {

// The two rays of one shot's wave, down the one that rises toward the shot, reversed, and up the
// one rising toward the far end, with the paths the wave's lines were built from: down from the
// shot, and up at the shot and at the far end (every receiver's legs lie between those two).
struct ShotRays {
    End shot;
    const RisingRay& down;
    const RisingRay& up;
    const Path& descent;
    const Path& ascentAtShot;
    const Path& ascentAtFarEnd;
};

// For the wave along the top of `layer` from `rays.shot`: whether it reaches a geophone of
// earth.receivers or the far end, the part of the spread where its real path exists, or why it
// reaches none. Asked for the span alone (WaveReach::spanned), whether that part of the spread
// is empty, and the part. The other numbers of `end` stay.
void settleReach(const Earth& earth, std::size_t layer, const ShotRays& rays, WaveReach reach,
                 ExactWaveEnd& end);

}  // namespace quentaro::exact_rays
