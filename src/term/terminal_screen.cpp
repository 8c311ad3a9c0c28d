// Painting the console into ncurses and reading keys from it. A present puts into the window
// only the cells that changed since the last one (all of them after a resize, a change between
// the screens, or the too-small message); ncurses then compares with what the terminal shows and
// sends only changes, so the terminal gets the same bytes as if every cell had been put.
#include "term/terminal_screen.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/stop_signals.h"
#include "term/screen_size.h"
#include "term/terminal_cells.h"
#include "term/terminal_keys.h"
#include "term/typed_ahead.h"

namespace quentaro {
namespace {

// Reads failing one after another without a key: the terminal is gone.
constexpr int failedReadsBeforeGivingUp = 64;
// How long the rest of a UTF-8 character may take after its first byte.
constexpr int continuationWaitMilliseconds = 50;

attr_t attributesOf(const TerminalColours& colours) {
    attr_t attributes = A_NORMAL;
    if (colours.bold) attributes |= A_BOLD;
    if (colours.blink) attributes |= A_BLINK;
    if (colours.reverse) attributes |= A_REVERSE;
    return attributes;
}

}  // namespace

TerminalScreen::TerminalScreen(TerminalAbilities abilities, const ProbeResult& graphics)
    : abilities_(abilities), picture_(ProbeResult{}, STDOUT_FILENO) {
    takeChoice(graphics);
}

TerminalScreen::TerminalScreen(TerminalAbilities abilities, GraphicsProbe& probe,
                               std::function<void(const ProbeResult&)> chosen)
    : abilities_(abilities), chosen_(std::move(chosen)), picture_(ProbeResult{}, STDOUT_FILENO) {
    if (!probe.pending()) {
        takeChoice(probe.settle());
        return;
    }
    probe_ = &probe;
    // ncurses cuts a refresh short while input waits, and the replies are input: the first
    // screen must come whole.
    typeahead(-1);
}

void TerminalScreen::takeChoice(const ProbeResult& graphics) {
    picture_ = TerminalPicture(graphics, STDOUT_FILENO);
    for (const TerminalInput& input : typedAheadInputs(graphics.leftoverKeys, abilities_.utf8))
        typedAhead_.push_back(input);
    if (chosen_) chosen_(graphics);
}

void TerminalScreen::settleProbe() {
    if (probe_ == nullptr) return;
    GraphicsProbe& probe = *probe_;
    probe_ = nullptr;
    takeChoice(probe.settle());
    typeahead(STDIN_FILENO);
}

void TerminalScreen::present(const Console& console) {
    shown_ = &console;
    if (console.graphicsShown()) settleProbe();
    paint();
}

void TerminalScreen::beep() {
    ::beep();
}

Key TerminalScreen::nextKey() {
    settleProbe();
    int failedReads = 0;
    for (;;) {
        if (const int signal = heldStopSignal(); signal != 0) throw RunStopped{signal};
        if (inputEnded_) throw InputEnded{};
        const std::optional<TerminalInput> input = readInput();
        if (!input) {
            if (++failedReads >= failedReadsBeforeGivingUp) inputEnded_ = true;
            continue;
        }
        failedReads = 0;
        if (input->functionKey && input->code == KEY_RESIZE) {
            // ncurses redraws the cells after a resize, which may take the picture with them.
            picture_.forget();
            painted_ = Painted::nothing;
            paint();
            continue;
        }
        if (!holdsScreen()) continue;
        return decodeTerminalKey(*input);
    }
}

// In a UTF-8 locale the bytes of one character are one key, and so is every sequence that is
// not UTF-8 (ncurses' own wide-character read would wait on such a sequence for ever). In any
// other locale every byte is one key: ncurses would otherwise gather the bytes of a character
// the locale does not know, and the keys typed after it, into one long sequence. Keys typed
// during the start-up probe come first.
std::optional<TerminalInput> TerminalScreen::readInput() {
    if (!typedAhead_.empty()) {
        const TerminalInput input = typedAhead_.front();
        typedAhead_.pop_front();
        return input;
    }
    if (!abilities_.utf8) return readTerminalInput();
    for (;;) {
        if (const std::optional<TerminalInput> input = utf8Cut_.next()) return input;
        // The bytes of one character come together; a lead byte alone is one invalid key.
        wtimeout(stdscr, utf8Cut_.waiting() ? continuationWaitMilliseconds : -1);
        const std::optional<TerminalInput> input = readTerminalInput();
        wtimeout(stdscr, -1);
        if (input) {
            utf8Cut_.take(*input);
        } else if (utf8Cut_.waiting()) {
            utf8Cut_.finish();
        } else {
            return std::nullopt;
        }
    }
}

std::optional<TerminalInput> TerminalScreen::readTerminalInput() {
    const int code = wgetch(stdscr);
    if (code == ERR) return std::nullopt;
    return TerminalInput{code >= KEY_MIN, static_cast<std::uint32_t>(code)};
}

bool TerminalScreen::holdsScreen() const {
    int lines = 0;
    int columns = 0;
    getmaxyx(stdscr, lines, columns);
    return terminalHoldsScreen(lines, columns);
}

void TerminalScreen::takePictureAway() {
    // Replies still on their way would otherwise reach the shell after the program.
    settleProbe();
    if (picture_.hide()) repaintEveryCell();
}

void TerminalScreen::repaintEveryCell() {
    clearok(curscr, TRUE);
    wrefresh(stdscr);
}

// The picture goes on top once ncurses has sent the cells, which stay under it as the picture
// of terminals that show no image; the text screen comes back only with the picture gone.
void TerminalScreen::paint() {
    int lines = 0;
    int columns = 0;
    getmaxyx(stdscr, lines, columns);
    const bool holds = terminalHoldsScreen(lines, columns);
    const bool graphics = holds && shown_ != nullptr && shown_->graphicsShown();
    if (!graphics && picture_.hide()) clearok(curscr, TRUE);
    const Painted now = !holds              ? Painted::tooSmall
                        : shown_ == nullptr ? Painted::nothing
                        : graphics          ? Painted::graphics
                                            : Painted::text;
    // The row counts say what changed only within one console's screen.
    if (now != painted_ || now == Painted::tooSmall || shown_ != paintedConsole_) {
        paintedConsole_ = shown_;
        werase(stdscr);
        painted_ = now;
        paintedText_.reset();
        paintedGraphics_.reset();
    }
    if (now == Painted::tooSmall) {
        paintTooSmall(lines, columns);
    } else if (now == Painted::graphics) {
        paintGraphics(*shown_);
    } else if (now == Painted::text) {
        paintText(*shown_);
    }
    wrefresh(stdscr);
    if (graphics && picture_.show(shown_->graphics(), lines)) repaintEveryCell();
}

void TerminalScreen::paintText(const Console& console) {
    const TextScreen& text = console.text();
    const bool all = !paintedText_.has_value();
    if (all) paintedText_.emplace(text);
    TextScreen& painted = *paintedText_;
    for (std::int16_t row = 1; row <= screenRows; ++row) {
        const std::uint32_t changes = text.rowChanges(row);
        if (!all && paintedRowChanges_[static_cast<std::size_t>(row - 1)] == changes) continue;
        paintedRowChanges_[static_cast<std::size_t>(row - 1)] = changes;
        for (std::int16_t column = 1; column <= screenColumns; ++column) {
            const Cell& cell = text.cell(row, column);
            if (!all && painted.cell(row, column) == cell) continue;
            putCell(row, column, textCellCharacter(cell.character), cell.colours);
            painted.put(row, column, cell);
        }
    }
    if (!console.awaitingInput()) {
        curs_set(0);
        return;
    }
    // Past the last column the cursor waits on it, as the next character wraps only when typed.
    const int column = std::min<int>(console.cursorColumn(), screenColumns);
    wmove(stdscr, console.cursorRow() - 1, column - 1);
    curs_set(1);
}

void TerminalScreen::paintGraphics(const Console& console) {
    const GraphicsScreen& screen = console.graphics();
    curs_set(0);
    if (paintedGraphics_ && paintedGraphics_->sameCells(screen)) return;
    for (std::int16_t row = 1; row <= screenRows; ++row)
        for (std::int16_t column = 1; column <= screenColumns; ++column)
            putCell(row, column, graphicsCellCharacter(screen, row, column, abilities_.utf8),
                    graphicsCellColours(screen, row, column));
    if (paintedGraphics_)
        *paintedGraphics_ = screen;
    else
        paintedGraphics_ = std::make_unique<GraphicsScreen>(screen);
}

void TerminalScreen::paintTooSmall(int lines, int columns) {
    const std::vector<std::string> message = tooSmallMessage(lines, columns);
    for (std::size_t line = 0; line < message.size(); ++line)
        mvwaddnstr(stdscr, static_cast<int>(line), 0, message[line].c_str(),
                   static_cast<int>(message[line].size()));
    curs_set(0);
}

void TerminalScreen::putCell(std::int16_t row, std::int16_t column, wchar_t character,
                             Colours colours) {
    const TerminalColours shown = terminalColoursOf(colours, abilities_.colourCount);
    const wchar_t text[2] = {character, L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributesOf(shown), shown.coloured ? pairFor(shown) : 0, nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &cell);
}

std::int16_t TerminalScreen::pairFor(const TerminalColours& colours) {
    const auto index =
        static_cast<std::size_t>((colours.foreground & 15) * 8 + (colours.background & 7));
    std::int16_t& pair = pairs_[index];
    if (pair == 0 && nextPair_ < abilities_.colourPairs) {
        if (init_pair(nextPair_, colours.foreground, colours.background) == OK) pair = nextPair_++;
    }
    return pair;
}

}  // namespace quentaro
