// The virtual console that every screen of the program writes to: the text screen, the
// graphics screen, which of the two is shown, one cursor and the current colours, and the
// keyboard. Before each wait for a key it hands itself to its Display, so what the user sees is
// exactly what the program wrote. Rows and columns are numbered from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/graphics_screen.h"
#include "console/keys.h"
#include "console/text_screen.h"

namespace quentaro {

class Console;

// Shows the console to the user; a front end implements it (a terminal, or nothing at all).
class Display {
  public:
    virtual ~Display() = default;
    // Called before every wait for a key.
    virtual void present(const Console& console) = 0;
    virtual void beep() = 0;
};

class NoDisplay : public Display {
  public:
    void present(const Console&) override {}
    void beep() override {}
};

enum class LineEnd : bool { no = false, yes = true };

// Thrown when more output than a set limit is written without waiting for a key: a loop that
// never asks the user anything. Only tests set the limit.
struct OutputRunaway {};

constexpr Colours normalColours{7, 0};
constexpr Colours reverseColours{0, 7};
constexpr Colours bannerColours{14, 4};
constexpr Colours blinkingPromptColours{30, 4};

class Console {
  public:
    static constexpr std::size_t maxLineLength = 255;

    Console(KeySource& keys, Display& display) : keys_(keys), display_(display) {}

    void clearScreen();
    void setCursor(std::int16_t row, std::int16_t column);
    void setColour(Colours colours) { colours_ = colours; }
    void printText(std::string_view text, LineEnd end = LineEnd::no);
    void printNumber(float value, LineEnd end = LineEnd::no);
    // The format's text before its final "###.#"-style field, the value in the field, a line end.
    void printUsing(std::string_view format, float value);
    std::string readLine();
    // readLine, but ESC on an empty line gives no text: the way out of a dialogue. ESC after
    // something was typed clears the line as in readLine.
    std::optional<std::string> readLineOrEscape();
    char readKey();
    // The key itself, for a screen that takes cursor keys too.
    Key readKeyPress() { return awaitKey(); }
    void textMode();
    void graphicsMode();
    void beep() { display_.beep(); }

    const TextScreen& text() const { return text_; }
    GraphicsScreen& graphics() { return graphics_; }
    const GraphicsScreen& graphics() const { return graphics_; }
    bool graphicsShown() const { return graphicsShown_; }
    Colours colours() const { return colours_; }
    std::int16_t cursorRow() const { return row_; }
    // 81 while the cursor waits past the last column for the next character.
    std::int16_t cursorColumn() const { return column_; }
    // True while readKey or readLine waits for input.
    bool awaitingInput() const { return awaitingInput_; }
    // Characters and clears allowed between two key waits before OutputRunaway; 0 is no limit.
    void setOutputLimit(std::size_t limit) { outputLimit_ = limit; }

  private:
    struct Position {
        std::int16_t row;
        std::int16_t column;
    };
    void putCharacter(char character);
    void newLine();
    Key awaitKey();
    enum class EmptyEscape : bool { clears, leaves };
    std::optional<std::string> editLine(EmptyEscape emptyEscape);
    std::optional<std::string> readTypedLine(EmptyEscape emptyEscape);
    void eraseEcho(std::vector<Position>& echoed, std::size_t keep);
    void countOutput();

    KeySource& keys_;
    Display& display_;
    TextScreen text_;
    GraphicsScreen graphics_;
    bool graphicsShown_ = false;
    bool awaitingInput_ = false;
    Colours colours_ = normalColours;
    std::int16_t row_ = 1;
    std::int16_t column_ = 1;
    std::vector<Position>* echo_ = nullptr;  // positions of the line being typed, kept on scrolls
    std::size_t outputLimit_ = 0;
    std::size_t outputSinceKey_ = 0;
};

}  // namespace quentaro
