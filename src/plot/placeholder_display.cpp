// Placeholder until the plot lands.
#include "plot/model_display.h"

namespace quentaro {

void showModelDisplay(Console& console, ProgramState&, const DisplayDrawn& drawn) {
    console.graphicsMode();
    if (drawn) drawn(console);
    console.readKey();
    console.clearScreen();
    console.textMode();
    console.clearScreen();
}

}  // namespace quentaro
