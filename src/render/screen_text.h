// The console's screen as plain text, the one reading of it that the scripted run's dump, the
// screen left for the shell after an error end and the tests share.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace quentaro {

// The character a text cell shows: itself when printable ASCII, "?" otherwise.
char shownTextCharacter(char character);

// One cell of the screen as it stands: the text cell's character, or the graphics cell as the
// terminal shows it (braille only with utf8).
std::string cellAsText(const Console& console, std::int16_t row, std::int16_t column, bool utf8);

// The screen as it stands as 25 lines, trailing blanks dropped, each ended by "\n".
std::string screenAsText(const Console& console, bool utf8 = true);

}  // namespace quentaro
