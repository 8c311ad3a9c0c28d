// One pick row as the three values a test reads or sets at once.
#pragma once

#include <array>
#include <cstddef>

#include "state/program_state.h"

namespace quentaro::testing {

using Row = std::array<float, 3>;  // distance, forward time, reverse time

inline Row rowOf(const PickTable& picks, std::size_t geophone) {
    return {picks.rows[geophone].distance, picks.rows[geophone].forwardTime,
            picks.rows[geophone].reverseTime};
}

inline void setRow(PickTable& picks, std::size_t geophone, Row row) {
    picks.rows[geophone].distance = row[0];
    picks.rows[geophone].forwardTime = row[1];
    picks.rows[geophone].reverseTime = row[2];
}

}  // namespace quentaro::testing
