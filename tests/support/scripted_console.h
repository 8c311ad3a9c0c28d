// A console fed from scripted keys, for driving one screen or one console service without the
// rest of the program, and the reading of its text screen that the tests share. The scenario
// and the pick file rig are built on it.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/keys.h"

namespace quentaro::testing {

// `length` characters of the text screen from (row, column), cut at the row's end.
inline std::string textOf(const Console& console, std::int16_t row, std::int16_t column,
                          std::size_t length) {
    std::string text;
    for (std::size_t at = 0; at < length && column + static_cast<int>(at) <= screenColumns; ++at)
        text.push_back(console.text().cell(row, static_cast<std::int16_t>(column + at)).character);
    return text;
}

struct ScriptedConsole {
    explicit ScriptedConsole(std::string bytes) : keys(std::move(bytes)), console(keys, display) {}
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    std::string textAt(std::int16_t row, std::int16_t column, std::size_t length) const {
        return textOf(console, row, column, length);
    }
    // Row `row` of the text screen, all 80 characters.
    std::string row(std::int16_t row) const { return textAt(row, 1, screenColumns); }
    Colours coloursAt(std::int16_t row, std::int16_t column) const {
        return console.text().cell(row, column).colours;
    }

    ScriptedKeys keys;
    NoDisplay display;
    Console console;
};

}  // namespace quentaro::testing
