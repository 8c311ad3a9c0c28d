// Greedy filling: each line takes words while they fit.
#include "text/word_wrap.h"

namespace quentaro {
namespace {

// The words are views into `text`, valid only while its characters live; runs of spaces give no
// empty words.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;
         at = text.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

std::vector<std::string> wordWrapped(std::string_view text, std::size_t width, std::size_t indent) {
    std::vector<std::string> lines;
    if (width == 0) return lines;
    // An indent of `width` or more becomes none, so `width - line.size()` below stays above zero
    // for a line's first word.
    const std::string margin(indent < width ? indent : 0, ' ');
    std::string line;
    bool holdsWord = false;
    for (const std::string_view word : wordsOf(text)) {
        // The 1 is the joining space: at width 10, "alpha" and "beta" just fit, 5 + 1 + 4.
        if (holdsWord && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line = margin;
            holdsWord = false;
        }
        if (holdsWord) line += ' ';
        // Only a line's first word can be cut, its excess dropped: width 10 with margin 2 keeps 8
        // characters.
        line += word.substr(0, width - line.size());
        holdsWord = true;
    }
    if (holdsWord) lines.push_back(line);
    return lines;
}

}  // namespace quentaro
