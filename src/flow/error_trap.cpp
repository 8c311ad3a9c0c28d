// Disk errors go to their recovery; an arithmetic fault of the model or the plot is reported
// and leads back to the menu, so no typed pick or parameter is lost; everything else ends the
// program through the general error stop.
#include "flow/error_trap.h"

#include "pickfile/disk_error_recovery.h"

namespace quentaro {
namespace {

void padToNextZone(Console& console) {
    const std::int16_t start = console.cursorColumn();
    while (console.cursorColumn() <= screenColumns &&
           (console.cursorColumn() == start || console.cursorColumn() % 14 != 1))
        console.printText(" ");
}

bool isArithmeticFault(ErrorCode code) {
    return code == ErrorCode::divisionByZero || code == ErrorCode::overflow;
}

}  // namespace

void writeErrorLine(Console& console, const ProgramError& error) {
    console.printText("Error #");
    padToNextZone(console);
    console.printNumber(static_cast<float>(error.code));
    padToNextZone(console);
    console.printText("on line");
    padToNextZone(console);
    console.printNumber(static_cast<float>(error.location), LineEnd::yes);
}

TrapOutcome errorTrap(Session& session, const ProgramError& error) {
    Console& console = session.console;
    console.beep();
    if (isRecoverableDiskError(error.code)) {
        const PickFileOperation restart =
            recoverDiskError(console, session.files, session.state.pickFileOperation, error.code);
        return {restart == PickFileOperation::load ? Step::pickLoading : Step::pickSaving};
    }
    console.clearScreen();
    writeErrorLine(console, error);
    if (isArithmeticFault(error.code)) {
        console.printText("Press any key to return to the menu.", LineEnd::yes);
        console.readKey();
        if (console.graphicsShown()) console.textMode();
        return {Step::menuEntry};
    }
    return {Step::end, 1};
}

}  // namespace quentaro
