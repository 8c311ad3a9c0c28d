// The dialogue on rows 19 to 21 that chooses the drive and the name of a pick time file.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

// The dialogue's message row, where the disk error recovery writes its messages too.
constexpr std::int16_t pickFileMessageRow = 21;

// How the dialogue ended: with a name, or by ESC on an empty line at either question, the way
// back for a user without a file or without a drive to save to.
enum class FileNameAnswer { named, goBack };

// Asks for the drive (kept in `dataDrive` for the whole run) and a name of 1 to 8 characters,
// and sets `pickFileSpec` to drive, name and ".PTF". On goBack `pickFileSpec` is unchanged and
// `dataDrive` holds a drive already answered. Expects colour 7 on 0 and leaves it so.
FileNameAnswer askPickFileName(Console& console, ProgramState& state);

// Row 22 under a disk error message, in 7 on 0: how to leave the dialogue that comes back. The
// dialogue removes it with the message. The cursor is left where it was.
void showGoBackHint(Console& console);

}  // namespace quentaro
