// The tables of terminal key codes and the keys they stand for.
#include "term/terminal_keys.h"

#include <curses.h>

#include <array>

namespace quentaro {
namespace {

// The functionKey flag picks which table is searched, so a function key's code is never matched
// against characters; a code without a row becomes `other`, or itself when it is an ASCII
// character.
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

// The result points into the table, which lives as long as the program; null means no row.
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
        return {row != nullptr ? row->kind : Key::Kind::other, '\0'};
    }
    // Searched before the ASCII test, since these codes are all below 0x80 and would otherwise
    // come back as plain characters.
    if (const KeyRow* row = find(characterTable, input.code)) return {row->kind, '\0'};
    if (input.code < 0x80) return {Key::Kind::character, static_cast<char>(input.code)};
    return {Key::Kind::other, '\0'};
}

}  // namespace quentaro
