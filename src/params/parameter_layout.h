// The one layout of the parameter menu's fields: where each stands (row and column, from 1),
// its words, and the column where its editor reads what is typed; and the fields' texts with
// their values, which the menu screen draws and the fit's report shows as lines, both from here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/program_state.h"

namespace quentaro {

struct MenuField {
    std::int16_t row;
    std::int16_t column;
    std::string_view words;    // a number's ends in its "###.#" or "##.#" field
    std::int16_t entryColumn;  // where typing starts; 0 for an item without a value
};

inline constexpr MenuField unitsField{8, 11, "(U)nits of distance . . . . . : ", 43};
inline constexpr MenuField spacingField{10, 11, "(G)eophone spacing  . . . . . :###.#", 43};
inline constexpr MenuField countField{11, 11, "(N)umber of geophones [12/24] :", 42};
// Layers 1 to 4.
inline constexpr std::array<MenuField, 4> velocityFields{{
    {13, 11, "(V)elocity layer 1  . . . . . : ##.#", 43},
    {14, 11, "   <units/msec>  2  . . . . . : ##.#", 43},
    {15, 11, "                 3  . . . . . : ##.#", 43},
    {16, 11, "                 4  . . . . . : ##.#", 43},
}};
// Layers 1 to 3, end A then end B of each.
inline constexpr std::array<MenuField, 6> thicknessFields{{
    {18, 11, "(T)hickness layer 1A  . . . . :###.#", 43},
    {18, 50, "1B . . :###.#", 59},
    {19, 11, "                  2A  . . . . :###.#", 43},
    {19, 50, "2B . . :###.#", 59},
    {20, 11, "                  3A  . . . . :###.#", 43},
    {20, 50, "3B . . :###.#", 59},
}};
inline constexpr MenuField displayItem{22, 16, "(D)isplay model", 0};
inline constexpr MenuField quitItem{23, 16, "(Q)uit menu", 0};

// A field's text as the menu prints it: in one piece, or its words and then its value apart
// (the units label), each of which the console fits to the row on its own.
struct FieldText {
    MenuField field;
    std::string words;
    std::string value;  // printed after the words; empty when the words hold the value
};

// Every field with the parameters' values, and the two items, in the order the menu draws them.
std::vector<FieldText> parameterFieldTexts(const ModelParameters& parameters);

// Rows 8 to 20 of the menu as lines of text, without trailing blanks: the fields as the screen
// shows them, for a report. A units label longer than the rest of its row stays on its line.
std::string parameterFieldLines(const ModelParameters& parameters);

}  // namespace quentaro
