// Keyboard entry of arrival-time picks, drawn over the start screen, with row 11 reused for
// every geophone.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

// Zeroes the three values of rows 1 to 24; `pickCount` is left as it is.
void clearPickTable(PickTable& picks);

// Clears the table, then reads distance, forward and reverse time geophone after geophone
// until "F" or "f" is typed in a field or geophone 24 is done; sets `pickCount` to the number
// of complete rows.
void enterPicks(Console& console, PickTable& picks);

}  // namespace quentaro
