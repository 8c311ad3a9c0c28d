// The number rules: free form, the two fields, typed-number reading, rounding, line items.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quentaro {
namespace {

// Holds the conversions between floats and text to exact results, mostly through tables of input
// and expected output, one loop per table. The writing tests compare whole strings, so the sign's
// blank, the padding and the overflow mark all count. The reading tests compare floats for
// equality, not closeness. One test replaces the table with generated floats and takes printf as
// its reference, and another feeds a written number back to the reader. No test depends on
// another.
struct FreeFormCase {
    float value;
    const char* text;
};

TEST(FreeFormText, SevenSignificantDigitsFixedOrExponent) {
    // The rows pin where the exponent form starts: .1234567 needs seven decimals and stays fixed,
    // while .01234567 would need eight and becomes 1.234567E-02. At the top, 9999999 stays fixed
    // and 10000000 does not.
    const FreeFormCase cases[] = {
        {0.0f, " 0"},
        {0.5f, " .5"},
        {-12.0f, "-12"},
        {24.0f, " 24"},
        {10.0f, " 10"},
        {12.5f, " 12.5"},
        {-3.25f, "-3.25"},
        {0.0001f, " .0001"},
        {0.00012345f, " 1.2345E-04"},
        {12345678.0f, " 1.234568E+07"},
        {1234567.0f, " 1234567"},
        {1234566.5f, " 1234567"},  // a true half goes away from zero
        {-1234566.5f, "-1234567"},
        {10000000.0f, " 1E+07"},
        {9999999.0f, " 9999999"},
        {0.1234567f, " .1234567"},
        {0.01234567f, " 1.234567E-02"},
        {110.0f, " 110"},
        {72.32051f, " 72.32051"},
        {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"},
        {FLT_MAX, " 3.402823E+38"},
        {-FLT_MAX, "-3.402823E+38"},
        {FLT_TRUE_MIN, " 1.401298E-45"},
        {-0.0f, " 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(freeFormText(c.value), c.text) << "value " << c.value;
}

TEST(FreeFormText, PlainFormDropsTheSignBlank) {
    EXPECT_EQ(plainNumberText(0.5f), ".5");
    EXPECT_EQ(plainNumberText(-3.25f), "-3.25");
    EXPECT_EQ(plainNumberText(0.0f), "0");
    EXPECT_EQ(plainNumberText(12345678.0f), "1.234568E+07");
}

TEST(FreeFormText, RoundingCarriesIntoANewDigit) {
    // 9999999.5 is exactly representable: the half rounds up to ten million.
    EXPECT_EQ(freeFormText(9999999.5f), " 1E+07");
    // The digits after the seventh are worth 0.0375, under half of 0.1, so nothing carries. In the
    // next case they are worth 0.06875, and the carry runs through all the nines to 1000000, which
    // still fits seven digits.
    EXPECT_EQ(freeFormText(999999.9375f), " 999999.9");
    EXPECT_EQ(freeFormText(999999.96875f), " 1000000");
    EXPECT_EQ(freeFormText(0.99999994f), " .9999999");
}

// glibc's printf rounds the exact value correctly, ties to even: on every float that is not an
// exact tie at the seventh digit, the free form must name the same seven digits.
TEST(FreeFormText, SevenDigitsAreTheExactValueRoundedOverTheWholeFloatRange) {
    // The generator must start from a nonzero state, since shifts and exclusive ors would keep
    // zero at zero forever. The fixed start gives the same floats on every run.
    std::uint32_t state = 2463534242u;
    int compared = 0;
    for (int count = 0; count < 20000; ++count) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Taking the state as raw float bits spreads the values over all exponents and both signs,
        // subnormals included. It also yields NaNs and infinities, which the next line skips.
        const float value = std::bit_cast<float>(state);
        if (!std::isfinite(value) || value == 0.0f) continue;
        char exact[160];
        // A float has at most 112 significant decimal digits, so 119 of them print its exact value
        // and the tie check below sees no rounding.
        std::snprintf(exact, sizeof exact, "%.118e", static_cast<double>(value));
        const std::string_view digits(exact);
        // One digit before the point and six after it are kept, so the first dropped digit stands
        // seven places past the point.
        const std::string_view dropped = digits.substr(digits.find('.') + 7);
        // A tie is a dropped 5 followed only by zeros up to the exponent. Such values are skipped
        // because the two sides differ by rule: 1234566.5 becomes 1234567 here but 1.234566e+06 in
        // printf.
        if (dropped.substr(0, dropped.find('e')).find_first_not_of('0', 1) == std::string::npos &&
            dropped[0] == '5')
            continue;
        char rounded[32];
        std::snprintf(rounded, sizeof rounded, "%.6e", static_cast<double>(value));
        // Both texts are read back as doubles because their forms may differ, as 1234567 and
        // 1.234567e+06 do, while naming the same number.
        EXPECT_EQ(std::strtod(plainNumberText(value).c_str(), nullptr),
                  std::strtod(rounded, nullptr))
            << "float bits " << std::hex << state << " exactly " << exact;
        ++compared;
    }
    // Guards against a loop that skips nearly everything and so passes without testing.
    EXPECT_GT(compared, 15000);
}

struct FieldCase {
    const char* field;
    float value;
    const char* text;
};

TEST(NumericField, RightAlignedOneDecimalOrPercentInFull) {
    // The width counts every character, the sign too: -99.9 fills "###.#", and -123.4 needs one
    // more and gets the percent sign. Rounding comes before the width check: 999.95f lies just
    // above 999.95, rounds to 1000.0 and no longer fits.
    const FieldCase cases[] = {
        {"###.#", 10.0f, " 10.0"},     {"###.#", 1234.5f, "%1234.5"}, {"###.#", 0.0f, "  0.0"},
        {"###.#", 0.5f, "  0.5"},      {"###.#", 999.94f, "999.9"},   {"###.#", 999.95f, "%1000.0"},
        {"###.#", 72.32051f, " 72.3"}, {"###.#", -3.0f, " -3.0"},     {"###.#", -99.9f, "-99.9"},
        {"###.#", -123.4f, "%-123.4"}, {"##.#", 2.25f, " 2.3"},  // exact half of the float goes up
        {"##.#", 2.35f, " 2.3"},                                 // 2.35f is just below 2.35
        {"##.#", 0.15f, " 0.2"},                                 // 0.15f is just above 0.15
        {"##.#", 0.45f, " 0.4"},                                 // 0.45f is just below 0.45
        {"##.#", 0.25f, " 0.3"},                                 // an exact half
        {"##.#", 1.0f, " 1.0"},        {"##.#", 99.94f, "99.9"},      {"##.#", 100.0f, "%100.0"},
        {"##.#", -5.5f, "-5.5"},       {"##.#", -10.0f, "%-10.0"},    {"##.#", 0.04f, " 0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numericFieldText(c.field, c.value), c.text)
            << "field " << c.field << " value " << c.value;
}

TEST(NumericField, HugeValueIsWrittenInFull) {
    // The float nearest to 1e20 is exactly 100000002004087734272, so the field shows all its
    // digits and not just seven.
    const std::string text = numericFieldText("##.#", 1e20f);
    EXPECT_EQ(text, "%100000002004087734272.0");
}

struct TypedCase {
    const char* text;
    float value;
};

TEST(ReadTypedNumber, SignDigitsPointExponentAndStops) {
    // Blanks and tabs are skipped even between digits, so "1 2" is 12. The first character that
    // cannot continue the number ends it, and an exponent mark without digits counts for nothing.
    const TypedCase cases[] = {
        {"12x", 12.0f},
        {"x", 0.0f},
        {"", 0.0f},
        {"12.5ms", 12.5f},
        {"-3.25", -3.25f},
        {"+7", 7.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1 2", 12.0f},
        {" \t1\t2 . 5", 12.5f},
        {"1.5E2", 150.0f},
        {"1.5e-2", 0.015f},
        {"2D3", 2000.0f},
        {"2d+1", 20.0f},
        {"1E", 1.0f},
        {"1E+", 1.0f},
        {"1.2.3", 1.2f},
        {"--5", 0.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"E5", 0.0f},
        {"7abc", 7.0f},
        {"2.5", 2.5f},
        {"1,2", 1.0f},
        {"000123", 123.0f},
        {"0.1", 0.1f},
        {"3.4028235E38", FLT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readTypedNumber(c.text), c.value) << "text '" << c.text << "'";
}

TEST(ReadTypedNumber, HexadecimalAndOctalKeepTheLowSixteenBits) {
    // The low sixteen bits are read as a signed number: &H12345 keeps 2345 hexadecimal, which is
    // 9029, and &HFFFF is -1. An ampersand without a letter means octal.
    const TypedCase cases[] = {
        {"&H1F", 31.0f},       {"&h1f", 31.0f},      {"&HFFFF", -1.0f},   {"&H7FFF", 32767.0f},
        {"&H8000", -32768.0f}, {"&H12345", 9029.0f}, {"&O17", 15.0f},     {"&o17", 15.0f},
        {"&17", 15.0f},        {"&", 0.0f},          {"&X1", 0.0f},       {"&H", 0.0f},
        {"&O9", 0.0f},         {"&H1G", 1.0f},       {"  &H 1 F", 31.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readTypedNumber(c.text), c.value) << "text '" << c.text << "'";
}

TEST(ReadTypedNumber, BeyondTheFloatRangeSaturatesOrVanishes) {
    // The twenty-digit exponent exceeds even a 64-bit integer, so it must not wrap round while
    // being read. 1E-46 is below half the smallest float and becomes zero.
    const TypedCase cases[] = {
        {"1E39", FLT_MAX},
        {"-1E39", -FLT_MAX},
        {"1E99999999999999999999", FLT_MAX},
        {"99999999999999999999999999999999999999999999", FLT_MAX},
        {"1E-46", 0.0f},
        {"-1E-99999", 0.0f},
        {"0.000000000000000000000000000000000000000000000000000001", 0.0f},
        {"1.4E-45", FLT_TRUE_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readTypedNumber(c.text), c.value) << "text '" << c.text << "'";
}

TEST(ReadTypedNumber, SevenDigitsNearTheTopOfADecadeNameTheNeighbouringFloat) {
    // Floats are sparser than seven-digit decimals here: 1E+28 reads as the float below it,
    // whose free form is a fixed point from then on.
    const float value = readTypedNumber("1E+28");
    EXPECT_EQ(freeFormText(value), " 9.999999E+27");
    EXPECT_EQ(readTypedNumber(freeFormText(value)), value);
}

// The long text lies just above 1 + 2^-24, the midpoint between 1 and the next float. A double
// drops the final digits and lands on the midpoint, which then rounds to the even neighbour, 1.
TEST(ReadTypedNumber, IsTheNearestFloatOfTheDigits) {
    // Through a double this would round twice and land one float away.
    EXPECT_EQ(readTypedNumber("1.00000005960464477539062500001"), 1.00000012f);
    // 2^24 + 1 lies midway between two floats, and reading takes the even one, unlike the writing
    // side, where halves go away from zero.
    EXPECT_EQ(readTypedNumber("16777217"), 16777216.0f);
}

struct RoundCase {
    float value;
    std::int16_t rounded;
};

TEST(RoundToInteger, HalvesGoAwayFromZeroAndTheRangeSaturates) {
    const RoundCase cases[] = {
        {2.5f, 3},     {-2.5f, -3},     {0.5f, 1},        {-0.5f, -1},       {2.4999998f, 2},
        {1.5f, 2},     {0.0f, 0},       {74.38f, 74},     {149.5f, 150},     {588.08f, 588},
        {1e9f, 32767}, {-1e9f, -32768}, {FLT_MAX, 32767}, {32767.4f, 32767},
    };
    for (const auto& c : cases) EXPECT_EQ(roundToInt16(c.value), c.rounded) << "value " << c.value;
    // NaN compares false with every bound, so limiting the range does not catch it.
    EXPECT_EQ(roundToInt16(std::nanf("")), 0);
    EXPECT_EQ(roundHalfAway(-7.5f), -8.0f);
}

struct ItemCase {
    const char* line;
    const char* item;
    bool redo;
};

TEST(LineItem, BlanksQuotesCommasAndRedo) {
    // Redo is set when anything but blanks follows the item, be it a comma or text after a closing
    // quote. A quote matters only at the start of the item, and an unclosed one runs to the end of
    // the line.
    const ItemCase cases[] = {
        {"", "", false},           {"   ", "", false},
        {"  12  ", "12", false},   {"abc def", "abc def", false},
        {"1,2", "1", true},        {"12 , ", "12", true},
        {"\"a,b\"", "a,b", false}, {"  \"quoted\"   ", "quoted", false},
        {"\"ab\"x", "ab", true},   {"\"open", "open", false},
        {"a\"b", "a\"b", false},   {",", "", true},
    };
    for (const auto& c : cases) {
        const LineItem item = lineItemOf(c.line);
        EXPECT_EQ(item.text, c.item) << "line '" << c.line << "'";
        EXPECT_EQ(item.redo, c.redo) << "line '" << c.line << "'";
    }
}

}  // namespace
}  // namespace quentaro
