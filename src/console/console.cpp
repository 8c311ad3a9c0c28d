// Output with line fitting and scrolling, line entry with echo and editing, and key reading.
#include "console/console.h"

#include <algorithm>

#include "text/number_text.h"

namespace quentaro {

void Console::countOutput() {
    // The count goes up before the comparison: a limit of 100 lets 100 outputs pass and throws on
    // the next.
    if (outputLimit_ != 0 && ++outputSinceKey_ > outputLimit_) throw OutputRunaway{};
}

void Console::clearScreen() {
    countOutput();
    if (graphicsShown_)
        graphics_.clear();
    else
        text_.clear(colours_);
    row_ = 1;
    column_ = 1;
}

void Console::setCursor(std::int16_t row, std::int16_t column) {
    row_ = std::clamp<std::int16_t>(row, 1, screenRows);
    column_ = std::clamp<std::int16_t>(column, 1, screenColumns);
}

// Rows 1 to 24 scroll and row 25 stays put, so from row 24 or 25 the cursor ends on row 24.
void Console::newLine() {
    if (row_ >= 24) {
        if (graphicsShown_)
            graphics_.scrollTextRowsUp();
        else
            text_.scrollUp(colours_);
        // The characters being typed moved up with the screen, so their noted positions must
        // follow, or a later erase would blank the wrong cells. A row may drop below 1 here;
        // eraseEcho skips those.
        if (echo_ != nullptr)
            for (Position& position : *echo_) --position.row;
        row_ = 24;
    } else {
        ++row_;
    }
    column_ = 1;
}

void Console::putCharacter(char character) {
    countOutput();
    // The wrap waits for the next character: after 80 characters the cursor stands at column 81,
    // and a line end then moves down one row, not two.
    if (column_ > screenColumns) newLine();
    if (graphicsShown_)
        graphics_.drawCharacter(row_, column_, character);
    else
        text_.put(row_, column_, Cell{character, colours_});
    ++column_;
}

void Console::printText(std::string_view text, LineEnd end) {
    const auto rest = static_cast<std::size_t>(screenColumns + 1 - column_);
    // A text too long for the rest of the row starts on a new one: at column 70 there is room for
    // 11 characters, so 12 wrap as a whole. From column 1 a new line would gain no room.
    if (text.size() > rest && column_ != 1) newLine();
    for (char character : text) putCharacter(character);
    if (end == LineEnd::yes) newLine();
}

void Console::printNumber(float value, LineEnd end) {
    printText(freeFormText(value) + " ", end);
}

void Console::printUsing(std::string_view format, float value) {
    // If the whole format is field, the search gives npos, and adding 1 wraps it to 0. For "x =
    // ##.#" the field starts at 4.
    const auto fieldStart = format.find_last_not_of("#.") + 1;
    const std::string_view field = format.substr(fieldStart);
    std::string text(format.substr(0, fieldStart));
    text += numericFieldText(field, value);
    printText(text, LineEnd::yes);
}

void Console::textMode() {
    graphicsShown_ = false;
    clearScreen();
}

void Console::graphicsMode() {
    graphicsShown_ = true;
    clearScreen();
}

Key Console::awaitKey() {
    // Set before present, so that the display already sees the console as waiting. The guard below
    // resets it even if nextKey throws.
    awaitingInput_ = true;
    outputSinceKey_ = 0;
    display_.present(*this);
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{awaitingInput_};
    return keys_.nextKey();
}

char Console::readKey() {
    return keyText(awaitKey());
}

// Works from the last character back, so the cursor ends where the first erased one stood. It
// draws the blanks directly, since putCharacter would move the cursor on and count them as output.
void Console::eraseEcho(std::vector<Position>& echoed, std::size_t keep) {
    while (echoed.size() > keep) {
        const Position position = echoed.back();
        echoed.pop_back();
        row_ = position.row;
        column_ = position.column;
        if (row_ >= 1) {
            if (graphicsShown_)
                graphics_.drawCharacter(row_, column_, ' ');
            else
                text_.put(row_, column_, Cell{' ', colours_});
        }
    }
}

std::optional<std::string> Console::editLine(EmptyEscape emptyEscape) {
    std::string typed;
    // Holds one position for each character of `typed`, so the length of `typed` tells eraseEcho
    // how many to keep. `echo_` points at this local, hence the guard that detaches it on every
    // way out.
    std::vector<Position> echoed;
    echo_ = &echoed;
    struct Detach {
        std::vector<Position>*& echo;
        ~Detach() { echo = nullptr; }
    } detach{echo_};
    for (;;) {
        const Key key = awaitKey();
        switch (key.kind) {
            case Key::Kind::enter:
                newLine();
                return typed;
            case Key::Kind::backspace:
                if (!typed.empty()) {
                    typed.pop_back();
                    eraseEcho(echoed, typed.size());
                }
                break;
            case Key::Kind::escape:
                if (typed.empty() && emptyEscape == EmptyEscape::leaves) return std::nullopt;
                typed.clear();
                eraseEcho(echoed, 0);
                break;
            case Key::Kind::character:
                if (key.character < ' ' || key.character > '~') break;
                if (typed.size() >= maxLineLength) {
                    beep();
                    break;
                }
                // Wrap before noting the position: putCharacter would otherwise wrap by itself and
                // draw in another cell than the one noted.
                if (column_ > screenColumns) newLine();
                echoed.push_back({row_, column_});
                putCharacter(key.character);
                typed.push_back(key.character);
                break;
            case Key::Kind::other:
                break;
        }
    }
}

std::optional<std::string> Console::readTypedLine(EmptyEscape emptyEscape) {
    for (;;) {
        const std::optional<std::string> line = editLine(emptyEscape);
        if (!line) return std::nullopt;
        LineItem item = lineItemOf(*line);
        if (!item.redo) return std::move(item.text);
        printText("?Redo from start", LineEnd::yes);
    }
}

std::string Console::readLine() {
    // With EmptyEscape::clears, editLine never returns nullopt, so the result can be dereferenced
    // untested.
    return *readTypedLine(EmptyEscape::clears);
}

std::optional<std::string> Console::readLineOrEscape() {
    return readTypedLine(EmptyEscape::leaves);
}

}  // namespace quentaro
