// The review of all 24 pick rows, their correction one geophone at a time, and the question
// whether to save them.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

enum class SaveChoice : bool { dontSave = false, save = true };

SaveChoice reviewPicks(Console& console, PickTable& picks);

}  // namespace quentaro
