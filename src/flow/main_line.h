// The main line of the program as a loop over steps: each step runs one screen and names the
// step that follows, so no screen runs inside another however long a session lasts.
#pragma once

#include "flow/session.h"

namespace quentaro {

enum class Step {
    startScreen,
    sourceQuestion,
    pickLoading,
    pickTyping,
    pickReview,
    pickSaving,
    menuEntry,
    menu,
    modelDisplay,
    exitQuestion,
    end,
};

// Runs the program from its start screen to its end; returns the exit status: 0 after the exit
// question, 1 after the general error stop.
int runProgram(Session& session);

}  // namespace quentaro
