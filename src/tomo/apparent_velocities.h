// What the picks say of the velocities by themselves, before any model: the apparent velocity
// of the picks nearest their shots (the ground just under the surface) and of the picks
// farthest from them (the deepest the first arrivals reach), each a median over the shots'
// sides so that one odd spread does not decide it.
#pragma once

#include <optional>
#include <vector>

#include "tomo/pick_modelling.h"

namespace quentaro {

struct ApparentVelocities {
    double nearVelocity = 0.0;   // m/s
    double farVelocity = 0.0;    // m/s
    double farOffset = 0.0;      // m: the offset the far velocity belongs to
    double longestOffset = 0.0;  // m: of any pick
};

// Nothing when no side of a shot has picks enough for both: three on each side near the shot,
// and the far slope from at least three picks of a side that reaches three quarters of the
// longest offset.
std::optional<ApparentVelocities> apparentVelocities(const std::vector<TomoPick>& picks);

}  // namespace quentaro
