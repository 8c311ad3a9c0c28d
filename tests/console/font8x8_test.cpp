// Properties of the program's 8 x 8 font that keep text on the graphics screen legible.
#include "console/font8x8.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro {
namespace {

// Checks the glyphs returned by glyphFor as plain bit patterns, eight bytes per character, one
// byte per row from the top. Most tests walk the printable ASCII characters from the helper below
// and compare or count lit bits, and name the failing character in the message. Together they fix
// the layout that a new or changed glyph has to keep.
std::vector<char> printableCharacters() {
    std::vector<char> all;
    // The last increment takes c to 127, which still fits a signed char; a limit of 127 would make
    // the loop overflow.
    for (char c = ' '; c <= '~'; ++c) all.push_back(c);
    return all;
}

int litPixels(const Glyph& glyph) {
    int count = 0;
    for (const std::uint8_t row : glyph) count += std::popcount(row);
    return count;
}

// XOR leaves a 1 where the glyphs differ. The result is promoted to int, so it is cast back to the
// unsigned type std::popcount requires.
int differingPixels(const Glyph& a, const Glyph& b) {
    int count = 0;
    for (std::size_t row = 0; row < a.size(); ++row)
        count += std::popcount(static_cast<std::uint8_t>(a[row] ^ b[row]));
    return count;
}

std::string shown(char c) {
    return "'" + std::string(1, c) + "' (" + std::to_string(c) + ")";
}

TEST(Font8x8, NoStrayPixelTurnsOneCharacterIntoAnother) {
    const std::vector<char> all = printableCharacters();
    // Starting j after i visits each pair once and never compares a glyph with itself, whose
    // distance would be 0.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GE(differingPixels(glyphFor(all[i]), glyphFor(all[j])), 2)
                << shown(all[i]) << " and " << shown(all[j]);
}

TEST(Font8x8, SpaceIsBlankAndEveryOtherPrintableCharacterIsVisible) {
    EXPECT_EQ(glyphFor(' '), Glyph{});
    for (const char c : printableCharacters())
        if (c != ' ') {
            EXPECT_GT(litPixels(glyphFor(c)), 0) << shown(c);
        }
}

TEST(Font8x8, RightmostColumnStaysDarkSoNeighboursNeverTouch) {
    std::vector<char> all = printableCharacters();
    // The box drawn for other characters has to keep the gap as well.
    all.push_back('\x7f');
    for (const char c : all)
        for (std::size_t row = 0; row < 8; ++row)
            EXPECT_EQ(glyphFor(c)[row] & 1, 0) << shown(c) << " row " << row;
}

TEST(Font8x8, OnlyCharactersReachingBelowTheLineUseTheBottomRow) {
    constexpr std::string_view below = ",;_|gjpqy";
    for (const char c : printableCharacters()) {
        const bool usesBottomRow = glyphFor(c)[7] != 0;
        // Compared as an equality, so it works both ways: a listed character must reach row 7, and
        // an unlisted one must not.
        EXPECT_EQ(usesBottomRow, below.find(c) != std::string_view::npos) << shown(c);
    }
}

// Capitals and digits fill rows 0 to 6; short lower-case letters stand on the same baseline
// with their tops at row 2.
TEST(Font8x8, LettersAndDigitsShareOneBaseline) {
    struct Case {
        std::string_view characters;
        std::size_t topRow;
    };
    constexpr Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0},
        {"acemnorsuvwxz", 2},
    };
    for (const Case& group : cases) {
        for (const char c : group.characters) {
            const Glyph& glyph = glyphFor(c);
            EXPECT_NE(glyph[group.topRow], 0) << shown(c) << " top row " << group.topRow;
            EXPECT_NE(glyph[6], 0) << shown(c) << " baseline";
            // For capitals and digits topRow is 0 and this loop is empty; for the short letters
            // rows 0 and 1 must be dark.
            for (std::size_t row = 0; row < group.topRow; ++row)
                EXPECT_EQ(glyph[row], 0) << shown(c) << " row " << row;
        }
    }
}

TEST(Font8x8, CharactersOutsidePrintableAsciiShareOneVisibleBox) {
    // Where char is signed, the last three are negative, so they must reach the box without being
    // used as an index as they stand.
    constexpr char others[] = {'\0', '\t', '\n', '\x1b', '\x1f', '\x7f', '\x80', '\xb0', '\xff'};
    const Glyph& box = glyphFor('\x7f');
    EXPECT_GT(litPixels(box), 0);
    for (const char c : others) EXPECT_EQ(glyphFor(c), box) << static_cast<int>(c);
    for (const char c : printableCharacters()) EXPECT_NE(glyphFor(c), box) << shown(c);
}

}  // namespace
}  // namespace quentaro
