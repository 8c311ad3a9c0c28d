// The terminal as the console's Display and KeySource, through ncursesw: the 80 x 25 screen at
// the top left of the terminal (terminal line = row - 1, terminal column = column - 1), the
// graphics screen cell by cell and, where the terminal can, as a picture over those cells, the
// cursor, the bell, and the keys.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "console/console.h"
#include "term/graphics_probe.h"
#include "term/image/graphics_choice.h"
#include "term/terminal_colours.h"
#include "term/terminal_keys.h"
#include "term/terminal_picture.h"
#include "term/utf8_key_cut.h"

namespace quentaro {

struct TerminalAbilities {
    int colourCount = 0;  // 0 when the terminal has no colours
    int colourPairs = 0;
    bool utf8 = false;  // whether the locale's character set is UTF-8
};

// Needs an ncurses screen set up (terminal_session.h) for as long as it is used.
class TerminalScreen : public Display, public KeySource {
  public:
    // `graphics`: how the graphics screen is shown, as the start-up probe chose it; the keys
    // typed during the probe are read before any other.
    TerminalScreen(TerminalAbilities abilities, const ProbeResult& graphics);
    // The way as `probe` will choose it: its replies are read before the first key and before
    // the first graphics screen is shown, and `chosen` is told the way.
    TerminalScreen(TerminalAbilities abilities, GraphicsProbe& probe,
                   std::function<void(const ProbeResult&)> chosen);

    void present(const Console& console) override;
    void beep() override;
    // Repaints on a resize; drops keys typed while the terminal is too small to show the screen.
    // Throws InputEnded once the terminal yields no more input (its input closed or failing).
    Key nextKey() override;
    bool inputEnded() const { return inputEnded_; }
    // Takes the picture of the graphics screen off the terminal, before ncurses ends, once the
    // probe's replies are in.
    void takePictureAway();

  private:
    void takeChoice(const ProbeResult& graphics);
    void settleProbe();
    void paint();
    void repaintEveryCell();
    void paintText(const Console& console);
    void paintGraphics(const Console& console);
    void paintTooSmall(int lines, int columns);
    void putCell(std::int16_t row, std::int16_t column, wchar_t character, Colours colours);
    std::int16_t pairFor(const TerminalColours& colours);
    bool holdsScreen() const;
    std::optional<TerminalInput> readInput();
    std::optional<TerminalInput> readTerminalInput();

    // What the window holds since the last present; cells are put again only where they differ.
    enum class Painted { nothing, tooSmall, text, graphics };
    Painted painted_ = Painted::nothing;
    const Console* paintedConsole_ = nullptr;
    std::optional<TextScreen> paintedText_;
    std::array<std::uint32_t, screenRows> paintedRowChanges_{};  // the text's counts then
    std::unique_ptr<GraphicsScreen> paintedGraphics_;

    TerminalAbilities abilities_;
    GraphicsProbe* probe_ = nullptr;  // until its answer is taken
    std::function<void(const ProbeResult&)> chosen_;
    TerminalPicture picture_;
    std::deque<TerminalInput> typedAhead_;
    Utf8KeyCut utf8Cut_;
    const Console* shown_ = nullptr;  // the console last presented, painted again on a resize
    // Colour pairs by terminal foreground (0-15) and background (0-7); 0: not made yet.
    std::array<std::int16_t, 16 * 8> pairs_{};
    std::int16_t nextPair_ = 1;
    bool inputEnded_ = false;
};

}  // namespace quentaro
