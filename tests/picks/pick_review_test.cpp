// Pick review: the table in two halves, the choice of a geophone with its refusals and
// rounding, the retyping of one row in place, and the save question.
#include "picks/pick_review.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "picks/pick_rows.h"
#include "support/screen_golden.h"
#include "support/scripted_console.h"
#include "text/number_text.h"

namespace quentaro::testing {
namespace {

// Every row different, every value non-zero.
PickTable numberedTable(std::int16_t pickCount) {
    PickTable picks;
    for (std::size_t geophone = 1; geophone <= maxPickRows; ++geophone) {
        const auto g = static_cast<float>(geophone);
        // Geophone 3, for example, gets 30, 3.5 and 97. All rows are filled whatever pickCount is,
        // so a stray write to a row beyond pickCount shows up as well.
        setRow(picks, geophone, {g * 10.0f, g + 0.5f, 100.0f - g});
    }
    picks.pickCount = pickCount;
    return picks;
}

// Runs the review to its end; a review still waiting when the keys run out is a failure.
SaveChoice review(ScriptedConsole& screen, PickTable& picks) {
    try {
        return reviewPicks(screen.console, picks);
    } catch (const KeysExhausted&) {
        // ADD_FAILURE records the failure without leaving the function, so a value must still be
        // returned; the caller then goes on with its own checks and the next case.
        ADD_FAILURE() << "the review was still waiting for keys";
        return SaveChoice::dontSave;
    }
}

// Runs the review until the keys run out, leaving the screen as the user then sees it.
void reviewUntilKeysRunOut(ScriptedConsole& screen, PickTable& picks) {
    // The throw is the expected end here: a review that returned before using up the keys would
    // fail this check.
    EXPECT_THROW(reviewPicks(screen.console, picks), KeysExhausted);
}

// The exempted row is not checked here, so callers compare it themselves. Rows count from 1, so
// passing 0 as changed exempts none and demands an untouched table.
void expectOnlyRowChanged(const PickTable& before, const PickTable& after, std::size_t changed,
                          const std::string& what) {
    for (std::size_t geophone = 1; geophone <= maxPickRows; ++geophone)
        if (geophone != changed) {
            EXPECT_EQ(rowOf(after, geophone), rowOf(before, geophone))
                << what << ": geophone " << geophone << " changed";
        }
}

TEST(PickReviewTable, ShowsBothHalvesAndWaitsAtTheCorrectnessQuestion) {
    ScriptedConsole screen("");
    PickTable picks = numberedTable(0);
    setRow(picks, 24, {-0.25f, 1e-9f, 12345678.0f});  // a reverse time too long for columns 73-80
    reviewUntilKeysRunOut(screen, picks);
    expectScreenMatchesGolden(screen.console, "pick_review_full_table");
    // Each value stands at its column in free form with its trailing blank, whatever pickCount.
    const std::array<std::int16_t, 3> leftColumns{2, 17, 32};
    // Geophone 24 is left out because its reverse time does not stand at its regular column; it is
    // checked separately below.
    for (std::int16_t geophone = 1; geophone <= 23; ++geophone) {
        const bool left = geophone <= 12;
        // Geophones 1 to 12 fill screen rows 3 to 14 on the left, and 13 onwards start again at
        // row 3 on the right, 41 columns further over. Geophone 15, for example, stands on row 5
        // at columns 43, 58 and 73.
        const auto row = static_cast<std::int16_t>(left ? geophone + 2 : geophone - 10);
        const Row values = rowOf(picks, static_cast<std::size_t>(geophone));
        for (std::size_t field = 0; field < 3; ++field) {
            const std::string text = freeFormText(values[field]) + " ";
            const auto column = static_cast<std::int16_t>(leftColumns[field] + (left ? 0 : 41));
            EXPECT_EQ(screen.textAt(row, column, text.size()), text)
                << "geophone " << geophone << ", field " << field + 1;
        }
    }
    // Geophone 24 belongs on row 14, where only the 8 columns 73 to 80 remain for a text of 14
    // characters. The whole text moves to the start of row 15 instead of being split.
    EXPECT_EQ(screen.textAt(15, 1, 14), " 1.234568E+07 ");
    EXPECT_EQ(screen.console.cursorRow(), 17);
    EXPECT_EQ(screen.console.cursorColumn(), 45);
}

TEST(PickReviewGeophone, RefusedEntriesAskAgain) {
    // With 12 rows in use, the number must lie in 1 to 12 after rounding: -0.4 becomes 0 and 12.5
    // becomes 13, so both are refused.
    const char* refused[] = {"",    "   ",  "13",   "24",   "25",    "0",   "-1",
                             "abc", "-0.4", "12.5", "1e30", "-1e30", "\"\""};
    for (const char* entry : refused) {
        const std::string what = std::string("entry \"") + entry + "\"";
        SCOPED_TRACE(what);
        // After the refusal, 12 is chosen and retyped.
        ScriptedConsole screen(std::string("n") + entry + "\r12\r71\r72\r73\ryn");
        PickTable picks = numberedTable(12);
        const PickTable before = picks;
        EXPECT_EQ(review(screen, picks), SaveChoice::dontSave);
        // Had the entry been accepted, the following 12 would have been read as a distance and the
        // values would have landed one field late, so this check also proves the refusal.
        EXPECT_EQ(rowOf(picks, 12), (Row{71, 72, 73}));
        expectOnlyRowChanged(before, picks, 12, what);
        EXPECT_EQ(picks.pickCount, 12);
    }
}

TEST(PickReviewGeophone, TheNumberIsRoundedHalvesAwayFromZero) {
    // The entry is read leniently before rounding: trailing letters are dropped, blanks inside a
    // number are skipped (so "1 1" is 11) and &H introduces hexadecimal. 2.5 gives 3, where
    // rounding halves to even would give 2.
    const struct {
        const char* entry;
        std::size_t geophone;
    } cases[] = {
        {"2.5", 3}, {"7abc", 7}, {"0.5", 1}, {"12.49", 12}, {"1 1", 11}, {"&H4", 4}, {" 9 ", 9},
    };
    for (const auto& c : cases) {
        const std::string what = std::string("entry \"") + c.entry + "\"";
        SCOPED_TRACE(what);
        ScriptedConsole screen(std::string("n") + c.entry + "\r71\r72\r73\ryn");
        PickTable picks = numberedTable(12);
        const PickTable before = picks;
        EXPECT_EQ(review(screen, picks), SaveChoice::dontSave);
        EXPECT_EQ(rowOf(picks, c.geophone), (Row{71, 72, 73}));
        expectOnlyRowChanged(before, picks, c.geophone, what);
    }
}

TEST(PickReviewGeophone, WithNoRowsInUseTheFirstChoiceSetsPickCount) {
    // 25 and 0 are refused; 5 sets pickCount; from then on 6 is refused.
    ScriptedConsole screen(
        "n25\r0\r5\r1\r2\r3\r"
        "n6\r5\r4\r5\r6\r"
        "yn");
    PickTable picks;
    EXPECT_EQ(review(screen, picks), SaveChoice::dontSave);
    EXPECT_EQ(picks.pickCount, 5);
    EXPECT_EQ(rowOf(picks, 5), (Row{4, 5, 6}));
    // Rows 1 to 4 stay zero although pickCount now covers them. Row 6 would hold 5, 4, 5 if the
    // second choice of 6 had been accepted.
    for (std::size_t geophone : {1, 2, 3, 4, 6, 7, 24})
        EXPECT_EQ(rowOf(picks, geophone), (Row{0, 0, 0})) << "geophone " << geophone;
}

TEST(PickReviewGeophone, AnEarlierAnswerStaysVisibleUntilTypedOver) {
    ScriptedConsole screen("n13\r7\r");
    PickTable picks = numberedTable(12);
    reviewUntilKeysRunOut(screen, picks);
    // The question fills columns 1 to 40 and the refused 13 stood at 41 and 42. Typing 7 replaces
    // only the 1, which leaves "73" on screen although the number read is 7.
    EXPECT_EQ(screen.textAt(19, 1, 43), "Which geophone would you like to change?73 ");
    EXPECT_EQ(screen.textAt(9, 1, 40), std::string(37, ' ') + "   ");
    // Geophone 7 stands on row 9. Typing starts one column right of the printed value's start,
    // since a positive number is printed with a leading blank.
    EXPECT_EQ(screen.console.cursorRow(), 9);
    EXPECT_EQ(screen.console.cursorColumn(), 3);
}

TEST(PickReviewCorrection, RightHalfRowIsRetypedAtColumns44_59_74) {
    PickTable start = numberedTable(24);
    setRow(start, 15, {150.0f, 15.5f, -123456.0f});  // "-123456 " fills columns 73 to 80
    const struct {
        const char* typed;
        std::int16_t column;
    } stages[] = {{"", 44}, {"111\r", 59}, {"111\r222\r", 74}};
    // Each stage lets the keys run out one field later, so the cursor shows where the next value
    // would be typed.
    for (const auto& stage : stages) {
        ScriptedConsole screen(std::string("n15\r") + stage.typed);
        PickTable picks = start;
        reviewUntilKeysRunOut(screen, picks);
        EXPECT_EQ(screen.console.cursorRow(), 5) << "after \"" << stage.typed << "\"";
        EXPECT_EQ(screen.console.cursorColumn(), stage.column) << "after \"" << stage.typed << "\"";
    }
    ScriptedConsole screen("n15\r111\r222\r1e39\r");
    PickTable picks = start;
    reviewUntilKeysRunOut(screen, picks);
    // Columns 42 to 78 were blanked; the typed texts stand as typed; column 79 keeps the "6".
    const std::string gap(12, ' ');
    EXPECT_EQ(screen.textAt(5, 42, 39), "  111" + gap + "222" + gap + "1e39 6 ");
    EXPECT_EQ(screen.textAt(5, 2, 4), " 30 ") << "geophone 3 in the left half is kept";
    // 1e39 is beyond the range of a float and is stored as the largest finite value, while the
    // screen keeps the text as typed.
    EXPECT_EQ(rowOf(picks, 15), (Row{111, 222, std::numeric_limits<float>::max()}));
    expectOnlyRowChanged(start, picks, 15, "geophone 15 retyped");
    EXPECT_EQ(screen.textAt(19, 1, 45), std::string(45, ' '));
    EXPECT_EQ(screen.textAt(17, 1, 44), "Are all arrival times input correctly (Y/N)?");
    EXPECT_EQ(screen.console.cursorRow(), 17);
    EXPECT_EQ(screen.console.cursorColumn(), 45);
}

TEST(PickReviewCorrection, EveryValueIsTypedAnew) {
    ScriptedConsole screen("n2\r\rx\r12.5ms\ryn");
    PickTable picks = numberedTable(12);
    review(screen, picks);
    // An empty entry does not keep the old value: the distance goes from 20 to 0. Text without a
    // leading number also gives 0, and "12.5ms" is read up to its letters.
    EXPECT_EQ(rowOf(picks, 2), (Row{0, 0, 12.5f}));
    EXPECT_EQ(screen.textAt(4, 1, 41),
              std::string(17, ' ') + "x" + std::string(14, ' ') + "12.5ms" + std::string(3, ' '));
}

TEST(PickReviewSave, TheAnswerDecidesAndYesRemovesTheQuestion) {
    // Either case of a letter is accepted, and other keys are ignored at both questions: the x and
    // q in "yxqy" come at the save question, the x in "xYn" at the correctness question.
    const struct {
        const char* keys;
        SaveChoice choice;
        const char* row19;
    } cases[] = {
        {"yy", SaveChoice::save, ""},
        {"yY", SaveChoice::save, ""},
        {"yxqy", SaveChoice::save, ""},
        {"xYn", SaveChoice::dontSave, "Would you like to save this data (Y/N)?"},
        {"yN", SaveChoice::dontSave, "Would you like to save this data (Y/N)?"},
    };
    for (const auto& c : cases) {
        ScriptedConsole screen(c.keys);
        PickTable picks = numberedTable(3);
        const PickTable before = picks;
        EXPECT_EQ(review(screen, picks), c.choice) << "keys " << c.keys;
        std::string row19 = c.row19;
        // The question is 39 characters long, so padding to 41 also checks that no answer is
        // echoed after it; the empty text becomes a fully blank stretch.
        row19.resize(41, ' ');
        EXPECT_EQ(screen.textAt(19, 1, 41), row19) << "keys " << c.keys;
        expectOnlyRowChanged(before, picks, 0, c.keys);
        EXPECT_EQ(picks.pickCount, 3) << "keys " << c.keys;
    }
}

}  // namespace
}  // namespace quentaro::testing
