// Everything one run of the program works with: the console, the program state, and the
// services the front end hands in (the pick file system, and the observer of finished plots).
#pragma once

#include "console/console.h"
#include "model/model_geometry.h"
#include "plot/model_display.h"
#include "state/program_state.h"

namespace quentaro {

class PickFileSystem;

struct Session {
    Console& console;
    PickFileSystem& files;
    ProgramState state;
    // Called once a model display is drawn, before its key is awaited (for saving plots).
    DisplayDrawn displayDrawn;
    // The geometry every display of the run is computed and labelled in.
    Geometry geometry = Geometry::classic;
};

}  // namespace quentaro
