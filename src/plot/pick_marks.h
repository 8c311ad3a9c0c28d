// The picks of the pick table over the model: circles for the forward shot, crosses for the
// reverse shot.
#pragma once

#include "console/graphics_screen.h"
#include "state/program_state.h"

namespace quentaro {

// The circle of a forward pick around a mapped screen position.
void drawForwardMark(GraphicsScreen& screen, float screenX, float screenY);
// The 7 x 5 pixel cross of a reverse pick.
void drawReverseMark(GraphicsScreen& screen, float screenX, float screenY);

// Marks every pick of rows 1 to 24, forward column first, whose time is above 0 and whose
// distance and time lie within the plot window; the others are skipped without a word.
void drawPicks(GraphicsScreen& screen, PlotWindow& window, const PickTable& picks);

}  // namespace quentaro
