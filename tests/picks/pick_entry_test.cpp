// Pick entry: the ways it ends and what the table and `pickCount` hold then, the reading of
// typed values, and the entry row as the user sees it over the start screen.
#include "picks/pick_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "picks/pick_rows.h"
#include "support/scenario.h"
#include "support/scripted_console.h"

namespace quentaro::testing {
namespace {

// A table with something in every row, so that the entry's clearing shows.
PickTable filledTable() {
    PickTable picks;
    for (std::size_t row = 1; row <= maxPickRows; ++row) {
        // Three different values, none of them 0, so that a row left uncleared cannot pass for an
        // empty one.
        picks.rows[row].distance = 99.0f;
        picks.rows[row].forwardTime = 98.0f;
        picks.rows[row].reverseTime = 97.0f;
    }
    // None of the end cases expects 7, so an entry that never set pickCount would fail.
    picks.pickCount = 7;
    return picks;
}

std::string fullTableKeys() {
    // Geophone 1 gives the keys 10, 1.5 and 99, geophone 24 gives 240, 24.5 and 76. No F follows,
    // since the full table must end the entry.
    std::string keys;
    for (int geophone = 1; geophone <= 24; ++geophone)
        keys += std::to_string(geophone * 10) + "\r" + std::to_string(geophone) + ".5\r" +
                std::to_string(100 - geophone) + "\r";
    return keys;
}

std::vector<Row> fullTableRows() {
    // The same numbers as in fullTableKeys, so the two must be changed together. Whole numbers and
    // halves are exact in a float, which allows comparing for equality.
    std::vector<Row> rows;
    for (int geophone = 1; geophone <= 24; ++geophone)
        rows.push_back({static_cast<float>(geophone * 10), static_cast<float>(geophone) + 0.5f,
                        static_cast<float>(100 - geophone)});
    return rows;
}

// The rows may outnumber pickCount: values typed for an unfinished geophone stay in the table but
// are not counted.
struct EndCase {
    const char* how;
    std::string keys;
    std::int16_t pickCount;
    std::vector<Row> rows;  // from geophone 1; every later row must be 0
};

TEST(PickEntry, EndsAndLeavesTheTableAsTyped) {
    // pickCount is the number of geophones with all three fields entered. Ending in the reverse
    // field of geophone 3 gives 2, though its 10 and 5 are stored. An F ends the entry when it
    // stands alone in its field, in either case and with blanks around it.
    const EndCase cases[] = {
        {"F in the distance field of geophone 1", "F\r", 0, {}},
        {"f in the reverse field of geophone 3 after two values",
         "1\r2\r3\r4\r5\r6\r10\r5\rf\r",
         2,
         {{1, 2, 3}, {4, 5, 6}, {10, 5, 0}}},
        {"Finish is stored as 0 and the entry goes on", "Finish\r7\r8\rF\r", 1, {{0, 7, 8}}},
        {"other texts beginning with F are numbers", "FF\rF1\rfF\rF\r", 1, {{0, 0, 0}}},
        {"ENTER alone stores 0", "\r\r\r\r5\r\rF\r", 2, {{0, 0, 0}, {0, 5, 0}}},
        {"the item's blanks do not count", "3\r  f  \r", 0, {{3, 0, 0}}},
        {"the entry ends by itself after geophone 24", fullTableKeys(), 24, fullTableRows()},
    };
    for (const EndCase& c : cases) {
        // The spare F answers give an entry that fails to stop something to read, so the fault
        // shows as a key count above c.keys.size().
        ScriptedConsole screen(c.keys + "F\rF\r");
        PickTable picks = filledTable();
        enterPicks(screen.console, picks);
        EXPECT_EQ(picks.pickCount, c.pickCount) << c.how;
        EXPECT_EQ(screen.keys.keysRead(), c.keys.size()) << c.how << ": read past its end";
        for (std::size_t geophone = 1; geophone <= maxPickRows; ++geophone) {
            const Row expected = geophone <= c.rows.size() ? c.rows[geophone - 1] : Row{0, 0, 0};
            EXPECT_EQ(rowOf(picks, geophone), expected) << c.how << ", geophone " << geophone;
        }
    }
}

TEST(PickEntry, TypedValuesFollowTheNumberRules) {
    // A number too large for a float is held at this limit with its sign kept, as for -1E39, while
    // one too small, such as 1e-50, becomes 0. Reading stops at the first character that does not
    // fit, so 12.5ms gives 12.5, but a blank inside is skipped and 1 2 gives 12. &H1F is
    // hexadecimal: 16 + 15 = 31.
    constexpr float largest = std::numeric_limits<float>::max();
    const struct {
        const char* typed;
        float stored;
    } cases[] = {
        {"12.5ms", 12.5f}, {"x", 0.0f},       {"", 0.0f},          {"-3.25", -3.25f},
        {"1 2", 12.0f},    {"1e39", largest}, {"-1E39", -largest}, {"&H1F", 31.0f},
        {".5", 0.5f},      {"0.1", 0.1f},     {"1e-50", 0.0f},     {"f5", 0.0f},
    };
    for (const auto& c : cases) {
        // The text under test is the forward time of geophone 1, and the F falls in the distance
        // field of geophone 2. A count of 1 thus proves that the text filled exactly one field and
        // did not end the entry, which matters for f5.
        ScriptedConsole screen(std::string("0\r") + c.typed + "\r0\rF\r");
        PickTable picks;
        enterPicks(screen.console, picks);
        EXPECT_EQ(picks.rows[1].forwardTime, c.stored) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(picks.pickCount, 1) << "typed \"" << c.typed << "\"";
    }
}

TEST(PickEntry, ClearPickTableKeepsTheCount) {
    PickTable picks = filledTable();
    clearPickTable(picks);
    // Clearing zeroes the rows alone, so a caller that wants an empty table has to set pickCount
    // as well.
    EXPECT_EQ(picks.pickCount, 7);
    for (std::size_t geophone = 1; geophone <= maxPickRows; ++geophone)
        EXPECT_EQ(rowOf(picks, geophone), (Row{0, 0, 0})) << "geophone " << geophone;
}

const std::string picksQuestion =
    "Would you like to input arrival times to compare with your model (Y/N)?";

TEST(PickEntryScreen, IsDrawnOverTheStartScreen) {
    // The keys run out before the reverse time of geophone 1, so the screen is seen in the middle
    // of a row.
    Scenario s(
        "yn"
        "123\r45.5\r");
    s.run();
    EXPECT_EQ(s.textAt(1, 1, 8), "QUENTARO");
    EXPECT_EQ(s.coloursAt(5, 80), bannerColours);
    EXPECT_EQ(s.textAt(7, 1, 71), picksQuestion);
    EXPECT_EQ(s.row(9), "** Input  F  when finished **" + std::string(51, ' '));
    for (std::int16_t column = 1; column <= 29; ++column)
        EXPECT_EQ(s.coloursAt(9, column), blinkingPromptColours) << "row 9, column " << column;
    // The prompt is 29 characters long; its colours must not run on into the blanks after it.
    EXPECT_EQ(s.coloursAt(9, 30), normalColours);
    EXPECT_EQ(s.row(10),
              "Geophone      Distance       Time forward   Time reverse" + std::string(24, ' '));
    EXPECT_EQ(s.coloursAt(10, 1), normalColours);
    EXPECT_EQ(s.textAt(11, 1, 44), "   1          123            45.5           ");
    EXPECT_EQ(s.coloursAt(11, 4), normalColours);
    EXPECT_EQ(s.console().cursorRow(), 11);
    // The reverse time starts at column 45, as the distance does at 15 and the forward time at 30.
    EXPECT_EQ(s.console().cursorColumn(), 45);
}

TEST(PickEntryScreen, BlanksColumns3To58BeforeTheNextGeophone) {
    // The reverse time runs on to column 60; only its last two characters outlast the blanking.
    Scenario s(
        "yn"
        "1\r2\r1234567890123456\r");
    s.run();
    // Sixteen characters from column 45 end at column 60. Blanking up to 58 leaves the 5 and the 6
    // at 59 and 60, and the next geophone's number goes on the same row.
    EXPECT_EQ(s.row(11), "   2" + std::string(54, ' ') + "56" + std::string(20, ' '));
    EXPECT_EQ(s.console().cursorRow(), 11);
    EXPECT_EQ(s.console().cursorColumn(), 15);
    // What is left on the screen has no bearing on the stored value, which comes from all sixteen
    // digits, rounded to a float.
    EXPECT_EQ(s.state().picks.rows[1].reverseTime, 1234567890123456.0f);
}

}  // namespace
}  // namespace quentaro::testing
