// The parameter menu: the full menu screen, its fields, and the loop of the blinking prompt
// that reads one command key at a time.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

// What a command key leads to: the menu stays, or is left for the model display or the exit.
enum class MenuOutcome { stay, displayModel, quit };

// Draws the whole menu screen, then takes command keys until one leaves the menu: "D" after
// the model checks passed, or "Q". Never returns `stay`.
MenuOutcome showParameterMenu(Console& console, ProgramState& state);

// Rows 8 to 23 with the current values, nothing cleared first.
void drawParameterFields(Console& console, const ModelParameters& parameters);

MenuOutcome awaitMenuKey(Console& console, ProgramState& state);

}  // namespace quentaro
