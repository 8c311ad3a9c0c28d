// Keyboard entry of arrival-time picks, row 11 reused for every geophone.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

void clearPickTable(PickTable& picks);

// Clears the table, then reads distance, forward and reverse time geophone after geophone
// until "F" or "f" or the 24th geophone; sets `pickCount`.
void enterPicks(Console& console, PickTable& picks);

}  // namespace quentaro
