// The three values of a pick row as columns of the table, in the order in which every screen
// walks them: distance, forward time, reverse time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

using PickColumn = float PickRow::*;

constexpr std::array<PickColumn, 3> pickColumns{&PickRow::distance, &PickRow::forwardTime,
                                                &PickRow::reverseTime};

inline float& pickValue(PickTable& picks, PickColumn column, std::int16_t geophone) {
    return picks.rows[static_cast<std::size_t>(geophone)].*column;
}

inline float pickValue(const PickTable& picks, PickColumn column, std::int16_t geophone) {
    return picks.rows[static_cast<std::size_t>(geophone)].*column;
}

}  // namespace quentaro
