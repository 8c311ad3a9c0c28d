// Decoding of scripted key bytes.
#include "console/keys.h"

namespace quentaro {

char keyText(const Key& key) {
    switch (key.kind) {
        case Key::Kind::character:
            return key.character;
        case Key::Kind::enter:
            return '\r';
        case Key::Kind::backspace:
            return '\b';
        case Key::Kind::escape:
            return '\x1b';
        case Key::Kind::other:
            break;
    }
    return '\0';
}

Key ScriptedKeys::nextKey() {
    // Checked before counting, so a call that finds no bytes left does not raise keysRead.
    if (at_ >= bytes_.size()) throw KeysExhausted{};
    ++keysRead_;
    const char byte = bytes_[at_++];
    switch (byte) {
        case '\r':
            // The line feed is swallowed with its carriage return: "a\r\n" is three bytes but two
            // keys. The bound check covers a carriage return that ends the script.
            if (at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
            return {Key::Kind::enter, '\0'};
        case '\n':
            return {Key::Kind::enter, '\0'};
        case '\b':
        case '\x7f':
            return {Key::Kind::backspace, '\0'};
        case '\x1b':
            return {Key::Kind::escape, '\0'};
        default:
            // Other control bytes arrive as characters too; Console::editLine drops those outside
            // ' ' to '~'.
            return {Key::Kind::character, byte};
    }
}

}  // namespace quentaro
