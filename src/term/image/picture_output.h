// What the front end writes to put the graphics screen over the 80 x 25 cells as a picture in
// the chosen way, and to take it away again. The bytes save the cursor, draw from the top left
// cell and restore the cursor, so ncurses' idea of the cursor stays true.
#pragma once

#include <string>

#include "console/graphics_screen.h"
#include "term/image/graphics_choice.h"

namespace quentaro {

// To be written after ncurses has refreshed the screen; writing it again for a new display
// replaces the picture. Empty for `cells`, and when the picture could not be encoded (the
// cells drawn by ncurses then stay visible).
std::string showPictureBytes(const GraphicsScreen& screen, const ProbeResult& graphics,
                             int terminalRows);

// To be written when the text screen comes back and on every way out of the program.
std::string hidePictureBytes(GraphicsWay way);

// After hiding, the front end must repaint every text cell (the iTerm2 and sixel pictures are
// gone only where text is written over them).
bool hideNeedsRepaint(GraphicsWay way);

}  // namespace quentaro
