// The reading of SGR sequences: attributes, the eight and sixteen colours, and the 256-colour
// form "38;5;N".
#include "e2e/styled_pane.h"

#include <sstream>

namespace quentaro::testing {
namespace {

// Walks the captured bytes once with a running style: an SGR sequence changes that style, and each
// character after it becomes a cell holding a copy. The style carries over line ends, so a colour
// set on one row holds on the next until a code changes it. The text between "\x1b[" and "m" is
// split into numbers here, then applied in order.
std::vector<int> parameters(const std::string& text) {
    std::vector<int> numbers;
    std::istringstream parts(text);
    for (std::string part; std::getline(parts, part, ';');)
        numbers.push_back(part.empty() ? 0 : std::stoi(part));
    // "\x1b[m" has no parameters, so the loop adds nothing; it means the same as "\x1b[0m", a
    // reset.
    if (numbers.empty()) numbers.push_back(0);
    return numbers;
}

// Codes act from left to right: "0;1;91" clears the style, then sets bold and foreground 91 - 90 +
// 8 = 9. A code without a branch changes nothing.
void applyRendition(PaneCell& style, const std::vector<int>& codes) {
    for (std::size_t at = 0; at < codes.size(); ++at) {
        const int code = codes[at];
        if (code == 0)
            style = PaneCell{};
        else if (code == 1)
            style.bold = true;
        else if (code == 5)
            style.blink = true;
        else if (code == 7)
            style.reverse = true;
        else if (code == 22)
            style.bold = false;
        else if (code == 25)
            style.blink = false;
        else if (code == 27)
            style.reverse = false;
        else if (code >= 30 && code <= 37)
            style.foreground = code - 30;
        else if (code == 39)
            style.foreground = -1;
        else if (code >= 40 && code <= 47)
            style.background = code - 40;
        else if (code == 49)
            style.background = -1;
        else if (code >= 90 && code <= 97)
            style.foreground = code - 90 + 8;
        else if (code >= 100 && code <= 107)
            style.background = code - 100 + 8;
        else if ((code == 38 || code == 48) && at + 2 < codes.size() && codes[at + 1] == 5) {
            (code == 38 ? style.foreground : style.background) = codes[at + 2];
            // Steps over the 5 and the colour number; in "38;5;7" they would otherwise be read as
            // blink and reverse.
            at += 2;
        }
    }
}

}  // namespace

StyledPane::StyledPane(const std::string& capture) {
    PaneCell style;
    rows_.emplace_back();
    for (std::size_t at = 0; at < capture.size(); ++at) {
        const char c = capture[at];
        if (c == '\n') {
            rows_.emplace_back();
        } else if (c == '\x1b' && at + 1 < capture.size() && capture[at + 1] == '[') {
            // The search starts after the '[' because that byte is itself in the set.
            const std::size_t end = capture.find_first_of(
                "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                "abcdefghijklmnopqrstuvwxyz{|}~",
                at + 2);
            // A sequence cut off by the end of the capture ends the reading; the cells so far
            // stay.
            if (end == std::string::npos) break;
            if (capture[end] == 'm')
                applyRendition(style, parameters(capture.substr(at + 2, end - at - 2)));
            at = end;
        } else if ((static_cast<unsigned char>(c) & 0xC0u) == 0x80u && !rows_.back().empty()) {
            // Keeps a multibyte character in one cell, so columns count characters, not bytes.
            rows_.back().back().text.push_back(c);  // a continuation byte of the last character
        } else {
            PaneCell cell = style;
            cell.text = std::string(1, c);
            rows_.back().push_back(cell);
        }
    }
}

PaneCell StyledPane::cell(int row, int column) const {
    if (row < 1 || static_cast<std::size_t>(row) > rows_.size()) return {" "};
    const std::vector<PaneCell>& cells = rows_[static_cast<std::size_t>(row - 1)];
    if (column < 1 || static_cast<std::size_t>(column) > cells.size()) return {" "};
    return cells[static_cast<std::size_t>(column - 1)];
}

}  // namespace quentaro::testing
