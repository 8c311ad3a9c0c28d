// The steps of the main line and the loop that runs them. An error raised inside a step goes to
// the error trap, whose answer is the next step; no step is resumed after an error.
#include "flow/main_line.h"

#include "dialog/questions.h"
#include "flow/error_trap.h"
#include "model/layer_model_computation.h"
#include "model/model_verdict.h"
#include "params/parameter_menu.h"
#include "pickfile/pick_file_steps.h"
#include "picks/pick_entry.h"
#include "picks/pick_review.h"
#include "plot/model_display.h"

namespace quentaro {
namespace {

// Screens hand over by return value: each step function takes the shared Session, works through
// other modules and returns the Step that runStep dispatches next, until runProgram sees
// Step::end. Picks, parameters and the layer model live in session.state and so carry over between
// steps. The picks branch (source question, load or type, review, save) joins the menu through
// enterMenu, while answering no to the picks question goes straight to runMenu.
constexpr std::string_view picksQuestion =
    "Would you like to input arrival times to compare with your model (Y/N)?";
constexpr std::string_view sourceQuestion = "Input from disk file (Y/N)?";
constexpr std::string_view exitQuestion = "Exit program (Y/N)?";

// Reached again after a declined exit and after a load left unfinished, so it closes files and
// sets text mode itself. It leaves session.state alone, so earlier picks and parameters remain.
Step showStartScreen(Session& session) {
    Console& console = session.console;
    closeAllFiles(session.files);
    console.clearScreen();
    console.textMode();
    console.clearScreen();
    drawTitleBanner(console);
    const Answer answer = askYesNo(console, 7, 1, picksQuestion);
    return answer == Answer::yes ? Step::sourceQuestion : Step::menu;
}

Step askSource(Session& session) {
    const Answer answer = askYesNo(session.console, 9, 1, sourceQuestion);
    return answer == Answer::yes ? Step::pickLoading : Step::pickTyping;
}

Step loadPicks(Session& session) {
    session.console.setColour(normalColours);
    // Leaving the dialogue loads nothing: the start screen comes back with everything kept.
    return loadPickFile(session.console, session.files, session.state) == PickFileStepEnd::done
               ? Step::pickReview
               : Step::startScreen;
}

Step typePicks(Session& session) {
    enterPicks(session.console, session.state.picks);
    return Step::pickReview;
}

Step reviewTable(Session& session) {
    const SaveChoice choice = reviewPicks(session.console, session.state.picks);
    return choice == SaveChoice::save ? Step::pickSaving : Step::menuEntry;
}

// Saved, or left without saving: the menu follows either way.
Step savePicks(Session& session) {
    savePickFile(session.console, session.files, session.state);
    return Step::menuEntry;
}

Step displayModel(Session& session) {
    ProgramState& state = session.state;
    // The menu leaves for this step only when the verdict passed.
    const std::int16_t layers = modelVerdict(state.parameters).layerCount;
    // Must run before the display, which is handed the results through state. Both calls take the
    // same geometry, so the labels match the computed model.
    computeLayerModel(session.geometry, state.parameters, layers, state.layerModel);
    showModelDisplay(session.console, state, session.displayDrawn, session.geometry);
    return Step::menuEntry;
}

Step enterMenu(Session& session) {
    // Review, saving, the display and a reported arithmetic fault all return through this step, so
    // the apparent velocities of an earlier model are zero before the menu opens.
    for (auto& perEnd : session.state.layerModel.apparentVelocity) perEnd.fill(0.0f);
    return Step::menu;
}

Step runMenu(Session& session) {
    const MenuOutcome outcome = showParameterMenu(session.console, session.state);
    return outcome == MenuOutcome::displayModel ? Step::modelDisplay : Step::exitQuestion;
}

Step confirmExit(Session& session) {
    session.console.clearScreen();
    const Answer answer = askYesNo(session.console, 11, 33, exitQuestion);
    return answer == Answer::yes ? Step::end : Step::startScreen;
}

Step runStep(Session& session, Step step) {
    switch (step) {
        case Step::startScreen:
            return showStartScreen(session);
        case Step::sourceQuestion:
            return askSource(session);
        case Step::pickLoading:
            return loadPicks(session);
        case Step::pickTyping:
            return typePicks(session);
        case Step::pickReview:
            return reviewTable(session);
        case Step::pickSaving:
            return savePicks(session);
        case Step::menuEntry:
            return enterMenu(session);
        case Step::menu:
            return runMenu(session);
        case Step::modelDisplay:
            return displayModel(session);
        case Step::exitQuestion:
            return confirmExit(session);
        case Step::end:
            // The loop in runProgram stops before it would pass this step; the case is listed so
            // that the switch, which has no default, names it too.
            break;
    }
    return Step::end;
}

}  // namespace

int runProgram(Session& session) {
    Step step = Step::startScreen;
    int exitStatus = 0;
    while (step != Step::end) {
        try {
            step = runStep(session, step);
        } catch (const ProgramError& error) {
            // The trap's answer replaces both values: a recovered disk error names a step with
            // status 0 and the loop goes on, while the general stop gives Step::end with 1, which
            // ends the loop and is returned. Only ProgramError is caught here.
            const TrapOutcome outcome = errorTrap(session, error);
            step = outcome.next;
            exitStatus = outcome.exitStatus;
        }
    }
    closeAllFiles(session.files);
    return exitStatus;
}

}  // namespace quentaro
