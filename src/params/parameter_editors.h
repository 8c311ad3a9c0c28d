// The editors behind the menu keys U, G, N, V and T. Each reads its entries at the place of the
// field it changes on the menu screen, stores the values at once and refuses nothing.
#pragma once

#include "console/console.h"
#include "state/program_state.h"

namespace quentaro {

void editUnits(Console& console, ModelParameters& parameters);
void editSpacing(Console& console, ModelParameters& parameters);
void toggleGeophoneCount(Console& console, ModelParameters& parameters);
void editVelocities(Console& console, ModelParameters& parameters);
void editThicknesses(Console& console, ModelParameters& parameters);

// One velocity or thickness entry at the cursor: ENTER keeps the current value, a negative
// number gives its magnitude, a text without a number gives 0.
float readParameterValue(Console& console, float currentValue);

}  // namespace quentaro
