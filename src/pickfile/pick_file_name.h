// The dialogue on rows 19 to 21 that chooses the drive and the name of a pick time file.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

// The dialogue's message row, where the disk error recovery writes its messages too.
constexpr std::int16_t pickFileMessageRow = 21;

// Asks for the drive (kept in `dataDrive` for the whole run) and a name of 1 to 8 characters,
// and sets `pickFileSpec` to drive, name and ".PTF". Expects colour 7 on 0 and leaves it so.
void askPickFileName(Console& console, ProgramState& state);

}  // namespace quentaro
