// The pick entry screen: the blinking reminder, the heading and the one entry row, and the rule
// that only a lone "F" or "f" ends the entry.
#include "picks/pick_entry.h"

#include <array>
#include <string>
#include <string_view>

#include "picks/pick_columns.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

constexpr std::string_view finishReminder = "** Input  F  when finished **";
constexpr std::string_view entryHeading =
    "Geophone      Distance       Time forward   Time reverse";

constexpr std::int16_t reminderRow = 9;
constexpr std::int16_t entryRow = 11;
constexpr std::int16_t geophoneNumberColumn = 3;
// Columns 3 to 58: the number and the three fields of the geophone just typed.
constexpr std::size_t blankedWidth = 56;

struct EntryField {
    PickColumn column;
    std::int16_t screenColumn;  // the first column of the field's heading
};

constexpr std::array<EntryField, 3> entryFields{{
    {pickColumns[0], 15},
    {pickColumns[1], 30},
    {pickColumns[2], 45},
}};

bool finishesEntry(std::string_view text) {
    return text == "F" || text == "f";
}

// Reads the three fields of one geophone; false as soon as a field finishes the entry, with
// the fields typed before it kept.
bool enterRow(Console& console, PickTable& picks, std::int16_t geophone) {
    for (const EntryField& field : entryFields) {
        console.setCursor(entryRow, field.screenColumn);
        const std::string text = console.readLine();
        if (finishesEntry(text)) return false;
        pickValue(picks, field.column, geophone) = readTypedNumber(text);
    }
    return true;
}

}  // namespace

void clearPickTable(PickTable& picks) {
    picks.rows.fill(PickRow{});
}

void enterPicks(Console& console, PickTable& picks) {
    clearPickTable(picks);
    console.setCursor(reminderRow, 1);
    console.setColour(blinkingPromptColours);
    console.printText(finishReminder, LineEnd::yes);
    console.setColour(normalColours);
    console.printText(entryHeading, LineEnd::yes);
    for (std::int16_t geophone = 1; geophone <= maxPickRows; ++geophone) {
        console.setCursor(entryRow, geophoneNumberColumn);
        console.printNumber(static_cast<float>(geophone), LineEnd::yes);
        if (!enterRow(console, picks, geophone)) {
            picks.pickCount = static_cast<std::int16_t>(geophone - 1);
            return;
        }
        console.setCursor(entryRow, geophoneNumberColumn);
        console.printText(std::string(blankedWidth, ' '), LineEnd::yes);
    }
    picks.pickCount = maxPickRows;
}

}  // namespace quentaro
