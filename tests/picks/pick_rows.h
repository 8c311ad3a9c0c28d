// One pick row as the three values a test reads or sets at once.
#pragma once

#include <array>
#include <cstddef>

#include "state/program_state.h"

namespace quentaro::testing {

using Row = std::array<float, 3>;  // distance, forward time, reverse time

inline Row rowOf(const PickTable& picks, std::size_t geophone) {
    return {picks.pickDistance[geophone], picks.pickForwardTime[geophone],
            picks.pickReverseTime[geophone]};
}

inline void setRow(PickTable& picks, std::size_t geophone, Row row) {
    picks.pickDistance[geophone] = row[0];
    picks.pickForwardTime[geophone] = row[1];
    picks.pickReverseTime[geophone] = row[2];
}

}  // namespace quentaro::testing
