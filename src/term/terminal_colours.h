// How the program's colour numbers (the 16-colour text palette, 16 added for blinking, and eight
// backgrounds) become a terminal's colours and attributes, for terminals of 16 or more colours,
// of 8 colours, and of none.
#pragma once

#include <cstdint>

#include "console/text_screen.h"

namespace quentaro {

struct TerminalColours {
    bool coloured = false;        // false: no colour pair, attributes only
    std::int16_t foreground = 7;  // the terminal's colour number
    std::int16_t background = 0;  // the terminal's colour number, 0 to 7
    bool bold = false;            // stands in for a bright foreground on 8-colour terminals
    bool blink = false;
    bool reverse = false;  // stands in for a light background on monochrome terminals
    bool operator==(const TerminalColours&) const = default;
};

// colourCount: the number of colours the terminal has (0 when it has none).
TerminalColours terminalColoursOf(Colours colours, int colourCount);

// Whether the user asks for no colour: NO_COLOR (`noColour`, null when unset) set and not empty.
// The terminal is then used as one without colours, its emphasis kept.
bool colourRefused(const char* noColour);

}  // namespace quentaro
