// A string entry is its length (two bytes, the length counted from the entry's start) and its
// text, which ends at the string terminator; what follows the terminator inside the entry is
// padding.
#include "records/seg2_strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quentaro {
namespace {

// Walks a list of SEG-2 strings and splits each entry into keyword and value, then reads values as
// numbers or note lines when asked. Trouble in a list's structure becomes an oddity, and the
// entries before it are kept.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Strips NUL padding as well as blanks, but not CR or LF, which seg2NoteLines still needs to split
// on. The result is a view into the caller's text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\0')) text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\0')) text.remove_suffix(1);
    return text;
}

// The text up to the first character of the string terminator; a two-character terminator
// has its first character nowhere else in a string.
std::string_view untilTerminator(std::string_view text, const Seg2Terminators& terminators) {
    // Without a declared terminator the text ends at the first NUL; if none is found, all of it is
    // kept.
    const char first = terminators.string.empty() ? '\0' : terminators.string.front();
    return text.substr(0, text.find(first));
}

Seg2String entryOf(std::string_view text, std::uint64_t offset) {
    // "DELAY 0.005" splits into DELAY and 0.005; a text with no separator is all keyword, with an
    // empty value.
    const std::size_t keywordEnd = std::min(text.find_first_of(" \t\r\n"), text.size());
    Seg2String entry;
    entry.keyword = std::string(text.substr(0, keywordEnd));
    entry.value = std::string(trimmed(text.substr(keywordEnd)));
    entry.offset = offset;
    return entry;
}

}  // namespace

Seg2StringList readSeg2Strings(const RecordBytes& bytes, std::uint64_t offset, std::uint64_t end,
                               const Seg2Terminators& terminators) {
    Seg2StringList list;
    end = std::min<std::uint64_t>(end, bytes.size());
    while (offset + 2 <= end) {
        const std::uint16_t length = bytes.u16(offset, "a string's length");
        if (length == 0) return list;
        // The length includes its own two bytes, so a smaller one cannot be right. "DELAY 0.005"
        // with a closing NUL has length 14.
        if (length < 2 || offset + length > end) {
            list.oddities.push_back("the string at byte " + std::to_string(offset) +
                                    " runs past its block; the strings after it are not read");
            return list;
        }
        const std::string_view text =
            trimmed(untilTerminator(bytes.text(offset + 2, length - 2u, "a string"), terminators));
        // An entry of nothing but padding is dropped, yet its length still leads to the next one.
        if (!text.empty()) list.strings.push_back(entryOf(text, offset));
        offset += length;
    }
    list.oddities.push_back("the strings ending at byte " + std::to_string(offset) +
                            " have no end mark");
    return list;
}

// The pointer is into the list and holds only while the list lives unchanged.
const Seg2String* findSeg2String(const Seg2StringList& list, std::string_view keyword) {
    for (const Seg2String& entry : list.strings)
        if (entry.keyword == keyword) return &entry;
    return nullptr;
}

std::vector<double> seg2Numbers(std::string_view value) {
    std::vector<double> numbers;
    value = trimmed(value);
    while (!value.empty()) {
        // from_chars takes no leading "+", which some instruments write.
        if (value.front() == '+') value.remove_prefix(1);
        double number = 0.0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars also accepts "inf" and "nan", hence the second test.
        if (error != std::errc() || !std::isfinite(number)) break;
        // A number must end at a blank or at the end: "12.5 3ms" gives only 12.5.
        if (end != value.data() + value.size() && !isBlank(*end)) break;
        numbers.push_back(number);
        value = trimmed(value.substr(static_cast<std::size_t>(end - value.data())));
    }
    return numbers;
}

std::vector<std::string> seg2NoteLines(std::string_view value, const Seg2Terminators& terminators) {
    std::string separators = "\r\n" + terminators.line;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= value.size()) {
        // The pair CR LF leaves an empty piece between its two characters, dropped below.
        const std::size_t stop = std::min(value.find_first_of(separators, start), value.size());
        const std::string_view line = trimmed(value.substr(start, stop - start));
        if (!line.empty()) lines.emplace_back(line);
        start = stop + 1;
    }
    return lines;
}

}  // namespace quentaro
