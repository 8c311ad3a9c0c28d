// The palette's numbering puts blue in bit 0 and red in bit 2; a terminal's puts red in bit 0 and
// blue in bit 2, so the two bits change places and green (bit 1) and brightness (bit 3) stay.
#include "term/terminal_colours.h"

namespace quentaro {
namespace {

constexpr std::int16_t blinkFlag = 16;
constexpr std::int16_t brightFlag = 8;

std::int16_t swapRedAndBlue(std::int16_t colour) {
    const auto blue = static_cast<std::int16_t>(colour & 1);
    const auto red = static_cast<std::int16_t>((colour >> 2) & 1);
    return static_cast<std::int16_t>((colour & 2) | (blue << 2) | red);
}

}  // namespace

TerminalColours terminalColoursOf(Colours colours, int colourCount) {
    const auto foreground = static_cast<std::int16_t>(colours.foreground & 31);
    const auto background = static_cast<std::int16_t>(colours.background & 7);
    const bool bright = (foreground & brightFlag) != 0;
    TerminalColours shown;
    shown.blink = (foreground & blinkFlag) != 0;
    const std::int16_t base = swapRedAndBlue(static_cast<std::int16_t>(foreground & 7));
    if (colourCount >= 16) {
        shown.coloured = true;
        shown.foreground = static_cast<std::int16_t>(bright ? base + brightFlag : base);
    } else if (colourCount >= 8) {
        shown.coloured = true;
        shown.foreground = base;
        shown.bold = bright;
    } else {
        shown.bold = bright;
        shown.reverse = background != 0;
        return shown;
    }
    shown.background = swapRedAndBlue(background);
    return shown;
}

bool colourRefused(const char* noColour) {
    return noColour != nullptr && noColour[0] != '\0';
}

}  // namespace quentaro
