// The tables of terminal key codes and the keys they stand for.
#include "term/terminal_keys.h"

#include <curses.h>

#include <array>

namespace quentaro {
namespace {

// Turns one curses read into a Key by searching small constant tables. The functionKey flag
// chooses the tables, because the numbers overlap: 259 is KEY_UP as a function key but U+0103 as a
// character. Codes without a row become a plain ASCII character or Kind::other.
struct KeyRow {
    std::uint32_t code;
    Key::Kind kind;
};

constexpr std::array<KeyRow, 5> characterTable{{
    {'\r', Key::Kind::enter},
    {'\n', Key::Kind::enter},
    {0x7F, Key::Kind::backspace},
    {'\b', Key::Kind::backspace},
    {0x1B, Key::Kind::escape},
}};

constexpr std::array<KeyRow, 2> functionKeyTable{{
    {KEY_ENTER, Key::Kind::enter},
    {KEY_BACKSPACE, Key::Kind::backspace},
}};

struct CursorRow {
    std::uint32_t code;
    Key::Cursor cursor;
};

constexpr std::array<CursorRow, 6> cursorTable{{
    {KEY_UP, Key::Cursor::up},
    {KEY_DOWN, Key::Cursor::down},
    {KEY_LEFT, Key::Cursor::left},
    {KEY_RIGHT, Key::Cursor::right},
    {KEY_PPAGE, Key::Cursor::pageUp},
    {KEY_NPAGE, Key::Cursor::pageDown},
}};

Key::Cursor cursorOf(std::uint32_t code) {
    for (const CursorRow& row : cursorTable)
        if (row.code == code) return row.cursor;
    return Key::Cursor::none;
}

// The pointer refers to the table itself, so the table must outlive it; null means no row matches.
template <std::size_t size>
const KeyRow* find(const std::array<KeyRow, size>& table, std::uint32_t code) {
    for (const KeyRow& row : table)
        if (row.code == code) return &row;
    return nullptr;
}

}  // namespace

Key decodeTerminalKey(TerminalInput input) {
    if (input.functionKey) {
        const KeyRow* row = find(functionKeyTable, input.code);
        if (row != nullptr) return {row->kind, '\0'};
        return {Key::Kind::other, '\0', cursorOf(input.code)};
    }
    // Looked up before the ASCII test, which would otherwise return CR (13) as a plain character.
    if (const KeyRow* row = find(characterTable, input.code)) return {row->kind, '\0'};
    // Control codes without a row, such as 0x01, also pass here as characters.
    if (input.code < 0x80) return {Key::Kind::character, static_cast<char>(input.code)};
    return {Key::Kind::other, '\0'};
}

}  // namespace quentaro
