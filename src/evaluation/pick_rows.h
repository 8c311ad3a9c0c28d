// Picks as the commands read them from a file: one row per geophone of the file, in
// order.
#pragma once

#include <vector>

#include "state/program_state.h"

namespace quentaro {

using PickRows = std::vector<PickRow>;

constexpr bool isPick(float time) {
    return time > 0.0f;
}

}  // namespace quentaro
