// The parameter menu: the full menu screen, its fields, and the loop of the blinking prompt
// that reads one command key at a time.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

enum class MenuExit { displayModel, quit };

// Draws the whole menu screen, then takes command keys until one leaves the menu: "D" after
// the model checks passed (the layer count is then set), or "Q".
MenuExit showParameterMenu(Console& console, ProgramState& state);

// Rows 8 to 23 with the current values, nothing cleared first.
void drawParameterFields(Console& console, const ModelParameters& parameters);

enum class MenuKeyResult { stay, displayModel, quit };

MenuKeyResult awaitMenuKey(Console& console, ProgramState& state);

}  // namespace quentaro
