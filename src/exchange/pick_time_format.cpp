// Writing pick rows as lines and reading them back by the rule for one number: blanks and tabs
// around it, then a comma, CR LF or a lone LF as its end.
#include "exchange/pick_time_format.h"

#include <algorithm>

#include "text/number_text.h"

namespace quentaro {
namespace {

// Blanks are told apart from the other ends of a number because a comma or line end after them
// still belongs to the same separator.
bool isBlank(char character) {
    return character == ' ' || character == '\t';
}

bool endsNumberText(char character) {
    return character == ',' || isBlank(character) || character == '\r' || character == '\n';
}

}  // namespace

std::string pickLineText(const PickTable& picks, std::int16_t row) {
    const auto at = static_cast<std::size_t>(row);
    return plainNumberText(picks.rows[at].distance) + "," +
           plainNumberText(picks.rows[at].forwardTime) + "," +
           plainNumberText(picks.rows[at].reverseTime) + "\r\n";
}

// Looks ahead without consuming: characters wait in `lookahead_` until `advance` drops them. Once
// `ended_` is set nothing more is fetched, but what is already buffered is still given.
std::optional<char> PickFileReader::peek(std::size_t ahead) {
    while (buffered_ <= ahead && !ended_) {
        if (charactersLeft_ == 0 || files_.atEnd()) {
            ended_ = true;
            break;
        }
        const char character = files_.readCharacter();
        --charactersLeft_;
        if (character == endOfFileByte) {
            ended_ = true;  // nothing after it is read
            break;
        }
        lookahead_[buffered_++] = character;
    }
    if (ahead >= buffered_) return std::nullopt;
    return lookahead_[ahead];
}

// Needs a character in the buffer, so callers peek successfully first.
void PickFileReader::advance() {
    std::copy(lookahead_.begin() + 1, lookahead_.end(), lookahead_.begin());
    --buffered_;
}

void PickFileReader::skipByteOrderMark() {
    constexpr std::array<char, 3> mark{'\xEF', '\xBB', '\xBF'};
    // A partial match returns with nothing consumed, so those characters are read as part of the
    // first number.
    for (std::size_t at = 0; at < mark.size(); ++at)
        if (peek(at) != mark[at]) return;
    for (std::size_t at = 0; at < mark.size(); ++at) advance();
}

void PickFileReader::skipBlanks() {
    for (auto next = peek(0); next && isBlank(*next); next = peek(0)) advance();
}

float PickFileReader::readNumber() {
    skipBlanks();
    // Blanks are skipped first, so a file with only blanks left counts as ended here.
    if (atEnd()) raiseError(ErrorCode::inputPastEnd, ErrorLocation::readPickNumber);
    std::string text;
    for (auto next = peek(0); next && !endsNumberText(*next); next = peek(0)) {
        // Characters past the length limit are dropped but still consumed; otherwise the rest
        // would be read as the next number.
        if (text.size() < maxNumberTextLength) text.push_back(*next);
        advance();
    }
    consumeSeparator();
    return readTypedNumber(text);
}

// Takes one separator, blanks included: "5 , 6" and "5 6" both leave the reader before or at the
// 6's text.
void PickFileReader::consumeSeparator() {
    auto next = peek(0);
    if (!next) return;
    if (isBlank(*next)) {
        skipBlanks();
        next = peek(0);
        if (next == ',' || next == '\n') {
            advance();
        } else if (next == '\r' && peek(1) == '\n') {
            advance();
            advance();
        }
        return;
    }
    advance();  // the comma, CR or LF that ended the text
    // CR LF is one end; an LF left behind would be read as an empty number.
    if (*next == '\r' && peek(0) == '\n') advance();
}

void readPickRows(PickFileSystem& files, PickTable& picks) {
    PickFileReader reader(files);
    reader.skipByteOrderMark();
    picks.pickCount = 0;
    for (std::size_t row = 1; row <= static_cast<std::size_t>(maxPickRows); ++row) {
        if (reader.atEnd()) break;
        picks.rows[row].distance = reader.readNumber();
        picks.rows[row].forwardTime = reader.readNumber();
        picks.rows[row].reverseTime = reader.readNumber();
        // Counted only after all three numbers, so an error raised midway leaves the count at the
        // complete rows.
        ++picks.pickCount;
    }
}

}  // namespace quentaro
