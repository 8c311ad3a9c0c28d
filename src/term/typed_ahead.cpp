// A cut of the bytes by their first byte: escape sequences by their ending, UTF-8 characters as
// the terminal's keys are cut, and every other byte alone.
#include "term/typed_ahead.h"

#include <curses.h>

#include <cstdint>
#include <optional>

#include "term/utf8_key_cut.h"

namespace quentaro {
namespace {

constexpr char escape = '\x1b';

bool isFinal(char byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

// The length of the escape sequence at the start of `bytes`: 1 for an ESC that starts none.
std::size_t escapeSequenceLength(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes[1] == 'O') return 3;
    if (bytes.size() < 3 || bytes[1] != '[') return 1;
    for (std::size_t at = 2; at < bytes.size(); ++at) {
        if (isFinal(bytes[at])) return at + 1;
        if (bytes[at] < 0x20 || bytes[at] > 0x3F) return 1;
    }
    return 1;
}

TerminalInput escapeSequenceInput(std::string_view sequence) {
    if (sequence == "\x1bOM") return {true, static_cast<std::uint32_t>(KEY_ENTER)};
    // Which function key it is does not matter: none but Enter yields a key with a character.
    return {true, static_cast<std::uint32_t>(KEY_F0)};
}

}  // namespace

std::vector<TerminalInput> typedAheadInputs(std::string_view bytes, bool utf8) {
    std::vector<TerminalInput> inputs;
    Utf8KeyCut characters;
    const auto takeCharacters = [&] {
        while (const std::optional<TerminalInput> input = characters.next())
            inputs.push_back(*input);
    };
    while (!bytes.empty()) {
        std::size_t length = 1;
        const auto first = static_cast<unsigned char>(bytes[0]);
        if (bytes[0] == escape) {
            characters.finish();
            takeCharacters();
            length = escapeSequenceLength(bytes);
            inputs.push_back(length == 1 ? TerminalInput{false, first}
                                         : escapeSequenceInput(bytes.substr(0, length)));
        } else if (utf8) {
            characters.take({false, first});
            takeCharacters();
        } else {
            inputs.push_back({false, first});
        }
        bytes.remove_prefix(length);
    }
    characters.finish();
    takeCharacters();
    return inputs;
}

}  // namespace quentaro
