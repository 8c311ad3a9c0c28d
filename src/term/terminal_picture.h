// The graphics screen as a picture over the 80 x 25 cells, in the way chosen at start-up: sent
// when the graphics screen is shown and has changed, taken away when the text screen comes back
// or the program ends. In `cells` it does nothing: the cells ncurses draws are the picture.
#pragma once

#include <memory>
#include <string>

#include "console/graphics_screen.h"
#include "term/image/graphics_choice.h"

namespace quentaro {

class TerminalPicture {
  public:
    TerminalPicture(ProbeResult graphics, int outputFd);

    GraphicsWay way() const { return graphics_.way; }
    // To be called after ncurses has refreshed the cells of `screen`. Sends nothing when the
    // terminal already shows the picture of these very pixels. True when the picture could
    // not be made and an older one must be covered by repainting every cell.
    bool show(const GraphicsScreen& screen, int terminalRows);
    // Takes a shown picture away. True when what is left of it must be covered by repainting
    // every cell (clearok(curscr) before the next refresh).
    bool hide();
    // The terminal has redrawn itself (a resize): the next show sends the picture again.
    void forget() { standing_ = false; }

  private:
    bool encodedAlready(const GraphicsScreen& screen, int terminalRows) const;
    bool takeDown();

    ProbeResult graphics_;
    int outputFd_;
    bool shown_ = false;     // a picture is on the terminal
    bool standing_ = false;  // what show() made of the encoded pixels still stands
    std::unique_ptr<GraphicsScreen> encodedFor_;  // the pixels last encoded
    int encodedRows_ = 0;                         // and the terminal's rows then
    std::string encoded_;                         // their bytes, empty when they failed
};

// What takes a picture of `way` away when the program is stopped by a signal, to be put
// before the sequence that leaves full-screen mode; `clearScreen` is the terminal's clear.
std::string pictureLeaveSequence(GraphicsWay way, const std::string& clearScreen);

}  // namespace quentaro
