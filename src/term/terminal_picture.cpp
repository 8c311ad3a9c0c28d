// The bookkeeping of what the terminal shows: the pixels last sent are kept, as present() runs
// before every key wait and a picture sent again on each key would cost its whole encoding.
#include "term/terminal_picture.h"

#include <cstdio>
#include <utility>

#include "term/image/picture_output.h"
#include "term/terminal_output.h"

namespace quentaro {
namespace {

bool samePixels(const GraphicsScreen& left, const GraphicsScreen& right) {
    for (int y = 0; y < graphicsHeight; ++y)
        for (int x = 0; x < graphicsWidth; ++x)
            if (left.pixel(x, y) != right.pixel(x, y)) return false;
    return true;
}

}  // namespace

TerminalPicture::TerminalPicture(ProbeResult graphics, int outputFd)
    : graphics_(std::move(graphics)), outputFd_(outputFd) {}

bool TerminalPicture::alreadySent(const GraphicsScreen& screen) const {
    return sent_ != nullptr && samePixels(*sent_, screen);
}

bool TerminalPicture::show(const GraphicsScreen& screen, int terminalRows) {
    if (graphics_.way == GraphicsWay::cells || alreadySent(screen)) return false;
    const std::string bytes = showPictureBytes(screen, graphics_, terminalRows);
    // A picture that cannot be made is not tried again for the same pixels; the cells stay,
    // and an older picture must not stand over them.
    if (bytes.empty()) {
        const bool repaint = hide();
        sent_ = std::make_unique<GraphicsScreen>(screen);
        return repaint;
    }
    sent_ = std::make_unique<GraphicsScreen>(screen);
    // ncurses' own output first, should it still wait in the standard output's buffer.
    std::fflush(stdout);
    writeToTerminal(outputFd_, bytes);
    shown_ = true;
    return false;
}

bool TerminalPicture::hide() {
    sent_.reset();
    if (!shown_) return false;
    shown_ = false;
    writeToTerminal(outputFd_, hidePictureBytes(graphics_.way));
    return hideNeedsRepaint(graphics_.way);
}

std::string pictureLeaveSequence(GraphicsWay way, const std::string& clearScreen) {
    return hidePictureBytes(way) + (hideNeedsRepaint(way) ? clearScreen : std::string{});
}

}  // namespace quentaro
