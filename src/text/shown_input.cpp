// The escaping of input for messages: a UTF-8 decoder that accepts only the shortest forms and
// no surrogates, so that an invalid sequence is shown byte by byte.
#include "text/shown_input.h"

#include <cstddef>

namespace quentaro {
namespace {

std::string hexByte(unsigned char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    return std::string("\\x") + digits[byte >> 4] + digits[byte & 0x0f];
}

bool continuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the valid sequence that starts the text, or 0.
std::size_t sequenceLength(std::string_view text) {
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte, narrower after some leads
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong forms
        if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!continuation(at(i))) return 0;
    return length;
}

// U+0080 to U+009F: controls to a terminal as much as ESC is.
bool c1Control(std::string_view sequence) {
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xc2 &&
           static_cast<unsigned char>(sequence[1]) < 0xa0;
}

}  // namespace

std::string shownInput(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte < 0x80) {
            shown += byte < 0x20 || byte == 0x7f ? hexByte(byte) : std::string(1, text.front());
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = sequenceLength(text);
        const std::string_view sequence = text.substr(0, length == 0 ? 1 : length);
        if (length == 0 || c1Control(sequence))
            for (const char raw : sequence) shown += hexByte(static_cast<unsigned char>(raw));
        else
            shown += sequence;
        text.remove_prefix(sequence.size());
    }
    return shown;
}

}  // namespace quentaro
