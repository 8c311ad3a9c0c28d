// The order of setting up and restoring: the locale, the emergency restore, ncurses, the
// graphics probe's question, the console (the probe's answer is read before the first key or
// the first display); then, on the way out, the picture taken away and ncurses' own
// end before the handlers are removed.
#include "term/terminal_run.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>

#include "term/emergency_restore.h"
#include "term/graphics_probe.h"
#include "term/screen_after_end.h"
#include "term/terminal_picture.h"
#include "term/terminal_screen.h"
#include "term/terminal_session.h"

namespace quentaro {
namespace {

int reportFailure(const std::string& reason) {
    std::cerr << "quentaro: cannot use the terminal: " << reason << "\n";
    return 2;
}

void selectLocale() {
    // The character set decides between braille and ASCII pictures; numbers are always written
    // and read with a point, whatever the user's locale says.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

int runInTerminal(GraphicsRequest graphics, const std::function<int(Console&)>& program) {
    selectLocale();
    EmergencyRestore restore(STDIN_FILENO, STDOUT_FILENO);
    std::string failure;
    const std::unique_ptr<TerminalSession> session = TerminalSession::open(failure);
    if (session == nullptr) return reportFailure(failure);
    restore.arm(session->leaveSequence());
    // The probe reads the terminal itself, past ncurses, which reads nothing before the first
    // key; the first screen is painted meanwhile.
    GraphicsProbe probe(graphics, std::getenv("TMUX") != nullptr, STDIN_FILENO, STDOUT_FILENO);
    TerminalScreen terminal(session->abilities(), probe, [&](const ProbeResult& choice) {
        restore.arm(pictureLeaveSequence(choice.way, session->clearSequence()) +
                    session->leaveSequence());
    });
    Console console(terminal, terminal);
    const auto leave = [&] {
        terminal.takePictureAway();
        session->end();
    };
    int status = 0;
    try {
        status = program(console);
    } catch (const InputEnded&) {
        // A program that keeps nothing at the end of input; the failure is told below.
    } catch (...) {
        // An exception no one catches may end the program without unwinding: end here.
        leave();
        restore.disarm();
        std::cerr << session->fallbackNote();
        throw;
    }
    leave();
    restore.disarm();
    if (terminal.inputEnded()) {
        std::cerr << session->fallbackNote();
        return reportFailure("it gives no more input");
    }
    if (status != 0) std::cout << screenForShell(console, session->abilities().utf8) << std::flush;
    // Written once the full screen is gone, so that it stays readable in the shell.
    std::cerr << session->fallbackNote();
    return status;
}

}  // namespace quentaro
