// The bookkeeping of what the terminal shows: present() runs before every key wait, so the
// picture is sent only when its pixels differ from what stands, and the bytes of the pixels
// last encoded are kept, as a display shown again with the same pixels needs the same bytes.
#include "term/terminal_picture.h"

#include <cstdio>
#include <utility>

#include "host/whole_write.h"
#include "term/image/picture_output.h"

namespace quentaro {

TerminalPicture::TerminalPicture(ProbeResult graphics, int outputFd)
    : graphics_(std::move(graphics)), outputFd_(outputFd) {}

bool TerminalPicture::encodedAlready(const GraphicsScreen& screen, int terminalRows) const {
    return encodedFor_ != nullptr && encodedRows_ == terminalRows &&
           encodedFor_->samePixels(screen);
}

bool TerminalPicture::show(const GraphicsScreen& screen, int terminalRows) {
    if (graphics_.way == GraphicsWay::cells) return false;
    const bool same = encodedAlready(screen, terminalRows);
    if (same && standing_) return false;
    if (!same) {
        encoded_ = showPictureBytes(screen, graphics_, terminalRows);
        encodedFor_ = std::make_unique<GraphicsScreen>(screen);
        encodedRows_ = terminalRows;
    }
    standing_ = true;
    // A picture that cannot be made is not tried again for the same pixels; the cells stay,
    // and an older picture must not stand over them.
    if (encoded_.empty()) return takeDown();
    // ncurses' own output first, should it still wait in the standard output's buffer.
    std::fflush(stdout);
    // A terminal that is gone shows nothing more, and there is no one to tell.
    static_cast<void>(writeAll(outputFd_, encoded_));
    shown_ = true;
    return false;
}

bool TerminalPicture::hide() {
    standing_ = false;
    return takeDown();
}

bool TerminalPicture::takeDown() {
    if (!shown_) return false;
    shown_ = false;
    static_cast<void>(writeAll(outputFd_, hidePictureBytes(graphics_.way)));
    return hideNeedsRepaint(graphics_.way);
}

std::string pictureLeaveSequence(GraphicsWay way, const std::string& clearScreen) {
    return hidePictureBytes(way) + (hideNeedsRepaint(way) ? clearScreen : std::string{});
}

}  // namespace quentaro
