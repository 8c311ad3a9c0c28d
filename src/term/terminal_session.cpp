// Opening ncurses without its own abort on an unknown terminal (newterm, not initscr), the
// input modes (cbreak so that Ctrl-C still interrupts, no echo, no CR translation, no flow
// control, keypad decoding, a short escape delay) and the colours, unless NO_COLOR refuses them;
// the graphics probe in those modes.
#include "term/terminal_session.h"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "term/emergency_restore.h"
#include "term/terminal_cells.h"
#include "term/terminal_colours.h"
#include "term/terminal_type.h"

namespace quentaro {
namespace {

// ESC alone is a key; a longer wait would only delay it.
constexpr int escapeDelayMilliseconds = 25;

// Cursor keys as terminals send them when they ignore the keypad mode that ncurses asks for,
// so that they arrive as one key and not as ESC followed by letters.
struct ExtraKey {
    const char* sequence;
    int code;
};
constexpr std::array<ExtraKey, 12> extraKeys{{
    {"\x1b[A", KEY_UP},
    {"\x1b[B", KEY_DOWN},
    {"\x1b[C", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},
    {"\x1b[H", KEY_HOME},
    {"\x1b[F", KEY_END},
    {"\x1bOA", KEY_UP},
    {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},
    {"\x1bOD", KEY_LEFT},
    {"\x1bOH", KEY_HOME},
    {"\x1bOF", KEY_END},
}};

void defineExtraKeys() {
    for (const ExtraKey& key : extraKeys)
        if (key_defined(key.sequence) == 0) define_key(key.sequence, key.code);
}

// Ctrl-S and Ctrl-Q are keys: with the terminal's flow control on, Ctrl-S would stop all output
// until Ctrl-Q. ncurses keeps the modes it sets up in its own copy, which it puts back after a
// suspension: that copy is taken again with flow control off. endwin() restores the modes saved
// before the program started.
void turnFlowControlOff() {
    termios modes{};
    if (::tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
}

std::string capability(const char* name) {
    char* text = tigetstr(name);
    if (text == nullptr || reinterpret_cast<std::intptr_t>(text) == -1) return {};
    return withoutPadding(text);
}

std::string terminalName() {
    const char* name = std::getenv("TERM");
    return name != nullptr ? name : "";
}

}  // namespace

std::unique_ptr<TerminalSession> TerminalSession::open(std::string& failure) {
    const std::string name = terminalName();
    if (name.empty()) {
        failure = "the terminal type is not known (TERM is not set)";
        return nullptr;
    }
    const TerminalTypeChoice type = chooseTerminalType(name, terminalTypeDescribed);
    SCREEN* screen = type.name.empty() ? nullptr : newterm(type.name.c_str(), stdout, stdin);
    if (screen == nullptr) {
        failure = "no description of the terminal type '" + name + "' (terminfo)";
        return nullptr;
    }
    std::unique_ptr<TerminalSession> session(new TerminalSession(screen));
    if (capability("cup").empty()) {
        session->end();
        failure = "the terminal type '" + type.name + "' cannot move its cursor";
        return nullptr;
    }
    session->configure();
    if (type.fallback) session->fallbackNote_ = quentaro::fallbackNote(name, type.name);
    return session;
}

void TerminalSession::configure() {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    turnFlowControlOff();
    keypad(stdscr, TRUE);
    defineExtraKeys();
    set_escdelay(escapeDelayMilliseconds);
    curs_set(0);
    if (!colourRefused(std::getenv("NO_COLOR")) && has_colors() && start_color() == OK) {
        use_default_colors();
        abilities_.colourCount = COLORS;
        abilities_.colourPairs = COLOR_PAIRS;
    }
    abilities_.utf8 = codesetIsUtf8(nl_langinfo(CODESET));
}

std::string TerminalSession::leaveSequence() const {
    return capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup");
}

std::string TerminalSession::clearSequence() const {
    return capability("clear");
}

void TerminalSession::end() {
    if (screen_ == nullptr) return;
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
}

}  // namespace quentaro
