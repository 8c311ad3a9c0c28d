// The review of all 24 pick rows, their correction one geophone at a time, and the question
// whether to save them.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

enum class SaveChoice : bool { dontSave = false, save = true };

// Clears the screen and shows the table; then the correctness question, a retyped row for each
// answer no, and the save question. A row may be chosen only within `pickCount`; when
// `pickCount` is 0 the first geophone chosen becomes it.
SaveChoice reviewPicks(Console& console, PickTable& picks);

}  // namespace quentaro
