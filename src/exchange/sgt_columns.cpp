// Words are parted by blanks and tabs as the editors of any system write them; a header's
// words are its columns, each a name and an optional unit after a slash.
#include "exchange/sgt_columns.h"

#include "text/shown_input.h"

namespace quentaro {
namespace {

constexpr std::string_view blankCharacters = " \t\v\f\r";

}  // namespace

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    for (;;) {
        const auto start = text.find_first_not_of(blankCharacters);
        if (start == std::string_view::npos) return words;
        text.remove_prefix(start);
        const auto end = std::min(text.find_first_of(blankCharacters), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

std::vector<Column> columnsOf(std::string_view header) {
    std::vector<Column> columns;
    for (std::string_view word : wordsOf(header.substr(1))) {
        const auto slash = word.find('/');
        if (slash == std::string_view::npos)
            columns.push_back({word, {}});
        else
            columns.push_back({word.substr(0, slash), word.substr(slash + 1)});
    }
    return columns;
}

std::string namesText(const std::vector<Column>& columns) {
    constexpr std::size_t namesShown = 8;
    std::string text;
    for (std::size_t at = 0; at < std::min(columns.size(), namesShown); ++at)
        text += (at == 0 ? "" : " ") + shownInput(columns[at].name);
    return columns.size() > namesShown ? text + " ..." : text;
}

std::string quoted(std::string_view text) {
    return "'" + shownInput(text) + "'";
}

std::string valueCountText(std::size_t expected, std::size_t found, const std::string& names) {
    return "expected " + std::to_string(expected) + (expected == 1 ? " value (" : " values (") +
           names + "), found " + std::to_string(found);
}

}  // namespace quentaro
