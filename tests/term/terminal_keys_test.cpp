// Terminal key codes decoded into the program's keys.
#include "term/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

namespace quentaro {
namespace {

// Checks how raw terminal inputs, a function key flag with a code, are decoded into a kind and a
// character. One test walks a table of inputs with the expected results; the other sends the 128
// ASCII codes through both the terminal decoder and ScriptedKeys and expects the same key from
// each. The tests share no state, and each input is decoded by a call of its own.
struct KeyCase {
    TerminalInput input;
    Key::Kind kind;
    char character;
};

// Only rows of kind character expect a character; the other kinds expect '\0'. Tab counts as a
// character although it is a control code, while codes beyond ASCII are other.
const KeyCase keyCases[] = {
    {{false, '\r'}, Key::Kind::enter, '\0'},
    {{false, '\n'}, Key::Kind::enter, '\0'},
    {{true, KEY_ENTER}, Key::Kind::enter, '\0'},
    {{false, 0x7F}, Key::Kind::backspace, '\0'},
    {{false, '\b'}, Key::Kind::backspace, '\0'},
    {{true, KEY_BACKSPACE}, Key::Kind::backspace, '\0'},
    {{false, 0x1B}, Key::Kind::escape, '\0'},
    {{false, 'n'}, Key::Kind::character, 'n'},
    {{false, 'Q'}, Key::Kind::character, 'Q'},
    {{false, ' '}, Key::Kind::character, ' '},
    {{false, '~'}, Key::Kind::character, '~'},
    {{false, '\t'}, Key::Kind::character, '\t'},
    {{true, KEY_UP}, Key::Kind::other, '\0'},
    {{true, KEY_LEFT}, Key::Kind::other, '\0'},
    {{true, KEY_F(1)}, Key::Kind::other, '\0'},
    {{true, KEY_F(10)}, Key::Kind::other, '\0'},
    {{true, KEY_DC}, Key::Kind::other, '\0'},
    {{true, KEY_HOME}, Key::Kind::other, '\0'},
    {{false, 0xE9}, Key::Kind::other, '\0'},    // e acute
    {{false, 0x20AC}, Key::Kind::other, '\0'},  // euro sign
};

TEST(TerminalKeys, DecodesEachKeyOnce) {
    for (const KeyCase& c : keyCases) {
        const Key key = decodeTerminalKey(c.input);
        EXPECT_EQ(key.kind, c.kind)
            << (c.input.functionKey ? "function key " : "character ") << c.input.code;
        EXPECT_EQ(key.character, c.character)
            << (c.input.functionKey ? "function key " : "character ") << c.input.code;
    }
}

// A key typed in the terminal and the same byte in a key file are the same key.
TEST(TerminalKeys, AgreesWithKeyFilesOnEveryAsciiByte) {
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        // The count and character constructor keeps byte 0 as a string of length one; a C string
        // would end before it.
        ScriptedKeys file(std::string(1, static_cast<char>(byte)));
        const Key fromFile = file.nextKey();
        const Key fromTerminal = decodeTerminalKey({false, byte});
        EXPECT_EQ(fromTerminal.kind, fromFile.kind) << "byte " << byte;
        EXPECT_EQ(fromTerminal.character, fromFile.character) << "byte " << byte;
    }
}

}  // namespace
}  // namespace quentaro
