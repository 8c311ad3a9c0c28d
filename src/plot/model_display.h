// The model display: the time-distance plot of the layer model with the picks, on the
// graphics screen, until a key is pressed.
#pragma once

#include <functional>

#include "console/console.h"
#include "model/model_geometry.h"
#include "state/program_state.h"

namespace quentaro {

using DisplayDrawn = std::function<void(const Console&)>;

// Draws the display of the computed layer model and the picks, tells `drawn` (if set) that it
// stands, waits for a key and goes back to the text screen; the caller then enters the menu.
// A reciprocal time of 0 raises divisionByZero, a value beyond the float range overflow (at
// ErrorLocation::modelDisplay, or where the plotting package meets it), with the graphics
// screen still shown. The legend names the geometry the model was computed in.
void showModelDisplay(Console& console, ProgramState& state, const DisplayDrawn& drawn,
                      Geometry geometry = Geometry::classic);

}  // namespace quentaro
