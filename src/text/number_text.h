// Every conversion between numbers and text: the free form in which numbers are shown and saved,
// the "###.#" and "##.#" fields, the reading of typed numbers, the item rules of line entry and
// the rounding of numbers to integers. Rounding to a number of digits works on the exact decimal
// value of the float, halves away from zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quentaro {

// " .5", "-12", " 1.234568E+07", " 0": a sign place (blank or "-"), then the digits.
std::string freeFormText(float value);

// The free form without its sign blank, as in pick time files: ".5", "-3.25".
std::string plainNumberText(float value);

// The shortest text that reads back as the same float, for files that must keep a value
// exactly: "0.1", "1e+30", "-3.25".
std::string exactNumberText(float value);

// The numeric field at the end of a "printUsing" format: "###.#" or "##.#" (any count of '#'
// before the point and one after). A value too wide for the field is given in full after "%".
std::string numericFieldText(std::string_view field, float value);

// The number at the start of a typed text; no number gives 0. Out-of-range magnitudes become
// the largest float of their sign, magnitudes below the smallest float become 0.
float readTypedNumber(std::string_view text);

// Nearest integer, halves away from zero, as a float (exact for every float).
float roundHalfAway(float value);

// Nearest 16-bit integer, halves away from zero; values beyond the range (and NaN) saturate
// (NaN gives 0), so no conversion overflows.
std::int16_t roundToInt16(float value);

struct LineItem {
    std::string text;
    bool redo = false;  // more than blanks follow the item: "?Redo from start"
};

// The item of one typed line: leading blanks dropped; a quoted item runs to the next quote;
// otherwise up to the first comma, trailing blanks dropped.
LineItem lineItemOf(std::string_view line);

}  // namespace quentaro
