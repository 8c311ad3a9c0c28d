// The too-small message and its word wrapping.
#include "term/screen_size.h"

#include <sstream>

#include "console/text_screen.h"

namespace quentaro {

// Both functions take lines before columns, though the message prints columns first; exactly 80 x
// 25 passes, and one short measure is enough to fail.
bool terminalHoldsScreen(int lines, int columns) {
    return lines >= screenRows && columns >= screenColumns;
}

std::vector<std::string> tooSmallMessage(int lines, int columns) {
    std::ostringstream text;
    text << "QUENTARO needs a terminal of at least " << screenColumns << " x " << screenRows
         << " characters; this one is " << columns << " x " << lines << ". Please make it larger.";
    std::vector<std::string> wrapped;
    // Must precede the cast below, which would turn a negative width into a huge one.
    if (lines <= 0 || columns <= 0) return wrapped;
    std::istringstream words(text.str());
    std::string word;
    std::string line;
    const auto width = static_cast<std::size_t>(columns);
    while (words >> word) {
        // The 1 is the joining space: at width 10, "needs" and "a" make 7 and share a line; adding
        // "terminal" would make 16, so it starts the next.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            wrapped.push_back(line);
            line.clear();
        }
        // An overlong word is cut to the width and its tail dropped.
        line += (line.empty() ? "" : " ") + word.substr(0, width);
    }
    if (!line.empty()) wrapped.push_back(line);
    if (wrapped.size() > static_cast<std::size_t>(lines))
        wrapped.resize(static_cast<std::size_t>(lines));
    return wrapped;
}

}  // namespace quentaro
