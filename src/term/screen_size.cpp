// The too-small message and its word wrapping.
#include "term/screen_size.h"

#include <sstream>

#include "console/text_screen.h"
#include "text/word_wrap.h"

namespace quentaro {

// The screen is held only when both dimensions suffice; tooSmallMessage wraps its notice to the
// given columns, then cuts it to the given lines.
bool terminalHoldsScreen(int lines, int columns) {
    return lines >= screenRows && columns >= screenColumns;
}

std::vector<std::string> tooSmallMessage(int lines, int columns) {
    std::ostringstream text;
    text << "QUENTARO needs a terminal of at least " << screenColumns << " x " << screenRows
         << " characters; this one is " << columns << " x " << lines << ". Please make it larger.";
    // Returning here keeps a negative size from becoming a huge std::size_t in the casts below.
    if (lines <= 0 || columns <= 0) return {};
    std::vector<std::string> wrapped = wordWrapped(text.str(), static_cast<std::size_t>(columns));
    // Lines that do not fit are dropped from the end.
    if (wrapped.size() > static_cast<std::size_t>(lines))
        wrapped.resize(static_cast<std::size_t>(lines));
    return wrapped;
}

}  // namespace quentaro
