// Picks as the commands read them from a file: one row per geophone, its distance from end A and
// the arrival times from the forward and the reverse shot. A time of 0 or less is no pick.
#pragma once

#include <vector>

namespace quentaro {

struct PickRow {
    float distance = 0.0f;
    float forwardTime = 0.0f;
    float reverseTime = 0.0f;
};

using PickRows = std::vector<PickRow>;

constexpr bool isPick(float time) {
    return time > 0.0f;
}

}  // namespace quentaro
