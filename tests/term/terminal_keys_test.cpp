// Terminal key codes decoded into the program's keys.
#include "term/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quentaro {
namespace {

// One row of the decoding table: the input as the terminal layer delivers it, and the kind and
// character the decoded key must have. The character is '\0' for each kind but `character`, so
// ENTER given as '\r' expects '\0' there.
struct KeyCase {
    TerminalInput input;
    Key::Kind kind;
    char character;
};

// The flag tells ncurses function key codes from characters, since their numbers overlap: KEY_UP
// is 259, which as a character would be U+0103. Both 0x7F and '\b' are listed because terminals
// differ in what the backspace key sends. The last two rows are whole code points, not bytes;
// 0x20AC would not fit in a char.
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

TEST(TerminalKeys, CursorAndPageKeysSayWhichTheyAre) {
    const std::pair<int, Key::Cursor> cursorCases[] = {
        {KEY_UP, Key::Cursor::up},        {KEY_DOWN, Key::Cursor::down},
        {KEY_LEFT, Key::Cursor::left},    {KEY_RIGHT, Key::Cursor::right},
        {KEY_PPAGE, Key::Cursor::pageUp}, {KEY_NPAGE, Key::Cursor::pageDown},
        {KEY_HOME, Key::Cursor::none},    {KEY_F(1), Key::Cursor::none},
    };
    for (const auto& [code, cursor] : cursorCases) {
        // The cast is needed because braces reject narrowing a non-constant int to an unsigned
        // type.
        const Key key = decodeTerminalKey({true, static_cast<std::uint32_t>(code)});
        EXPECT_EQ(key.cursor, cursor) << "function key " << code;
        // A cursor key must carry no text, or it could be taken for a typed character.
        EXPECT_EQ(keyText(key), '\0') << "function key " << code;
    }
    // With the flag false, a plain letter must not report a cursor direction.
    EXPECT_EQ(decodeTerminalKey({false, 'A'}).cursor, Key::Cursor::none);
}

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
        // A fresh source per byte makes nextKey return the key of just that byte. The count
        // constructor keeps byte 0 as a one-character string, where a C string would be empty.
        ScriptedKeys file(std::string(1, static_cast<char>(byte)));
        const Key fromFile = file.nextKey();
        const Key fromTerminal = decodeTerminalKey({false, byte});
        EXPECT_EQ(fromTerminal.kind, fromFile.kind) << "byte " << byte;
        EXPECT_EQ(fromTerminal.character, fromFile.character) << "byte " << byte;
    }
}

}  // namespace
}  // namespace quentaro
