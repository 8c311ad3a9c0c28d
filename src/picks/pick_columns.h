// The three values of a pick row as columns of the table, in the order in which every screen
// walks them: distance, forward time, reverse time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "state/program_state.h"

namespace quentaro {

using PickColumn = std::array<float, maxPickRows + 1> PickTable::*;

constexpr std::array<PickColumn, 3> pickColumns{
    &PickTable::pickDistance, &PickTable::pickForwardTime, &PickTable::pickReverseTime};

inline float& pickValue(PickTable& picks, PickColumn column, std::int16_t geophone) {
    return (picks.*column)[static_cast<std::size_t>(geophone)];
}

inline float pickValue(const PickTable& picks, PickColumn column, std::int16_t geophone) {
    return (picks.*column)[static_cast<std::size_t>(geophone)];
}

}  // namespace quentaro
