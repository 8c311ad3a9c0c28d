// The start screen, its questions, the exit question and the restart, driven as a user would.
#include <gtest/gtest.h>

#include "support/memory_file_system.h"
#include "support/scenario.h"
#include "support/screen_golden.h"

namespace quentaro::testing {
namespace {

// The text is 71 characters long, so a cursor waiting behind it stands in column 72.
const std::string picksQuestion =
    "Would you like to input arrival times to compare with your model (Y/N)?";

// With no keys to read, the run ends while the first question is waiting, which leaves the start
// screen to be inspected.
TEST(StartScreen, BannerInYellowOnRedAndThePicksQuestion) {
    Scenario s("");
    s.run();
    // The title has 57 characters, and the 23 blanks fill the row to 80.
    EXPECT_EQ(s.row(1),
              "QUENTARO Seismic Refraction Modelling Program Version 1.0" + std::string(23, ' '));
    EXPECT_EQ(s.row(3), std::string(80, ' '));
    // This part of the sentence is exactly 80 characters long, so the rest starts in column 1 of
    // the next row without a blank between.
    EXPECT_EQ(s.row(4),
              "This program will model dipping seismic refraction layers of increasing velocity");
    EXPECT_EQ(s.row(5), "with depth." + std::string(69, ' '));
    // The colours are checked over the full width, blanks included. ASSERT stops at the first
    // wrong cell instead of reporting up to 400 of them.
    for (std::int16_t row = 1; row <= 5; ++row)
        for (std::int16_t column = 1; column <= 80; ++column)
            ASSERT_EQ(s.coloursAt(row, column), bannerColours) << row << "," << column;
    EXPECT_EQ(s.row(6), std::string(80, ' '));
    EXPECT_EQ(s.textAt(7, 1, 71), picksQuestion);
    EXPECT_EQ(s.coloursAt(7, 1), normalColours);
    EXPECT_EQ(s.console().cursorRow(), 7);
    EXPECT_EQ(s.console().cursorColumn(), 72);
}

TEST(StartScreen, WholeScreenMatchesItsGoldenFile) {
    Scenario s("");
    s.run();
    expectScreenMatchesGolden(s.console(), "start_screen");
}

TEST(ParameterMenu, WholeScreenMatchesItsGoldenFile) {
    Scenario s("n");
    s.run();
    expectScreenMatchesGolden(s.console(), "parameter_menu");
}

// Each key string is compared with a run that got no keys. The screen text does not show where the
// cursor is, so its column is checked separately.
TEST(StartScreen, AnyOtherKeyAtAQuestionChangesNothing) {
    Scenario plain("");
    plain.run();
    for (const char* keys : {"x", "5", "\r", " ", "xq\x1b"}) {
        Scenario s(keys);
        s.run();
        EXPECT_EQ(s.screen(), plain.screen()) << "keys " << keys;
        EXPECT_EQ(s.console().cursorColumn(), 72) << "keys " << keys;
    }
    // The y moves on to the second question, which must then ignore x and 9. The empty row 10
    // shows that no further question was asked.
    Scenario source("yx9");
    source.run();
    EXPECT_EQ(source.textAt(9, 1, 27), "Input from disk file (Y/N)?");
    EXPECT_EQ(source.console().cursorRow(), 9);
    EXPECT_EQ(source.console().cursorColumn(), 28);
    EXPECT_EQ(source.row(10), std::string(80, ' '));
}

TEST(StartScreen, UpperCaseAnswersWorkLikeLowerCase) {
    Scenario s("N");
    s.run();
    EXPECT_EQ(s.textAt(22, 16, 15), "(D)isplay model");
}

TEST(ParameterMenu, ShowsTheStartValuesAndTheBlinkingPrompt) {
    Scenario s("n");
    s.run();
    EXPECT_EQ(s.textAt(6, 20, 42), "Type first letter only to select menu item");
    // Columns 1 and 80 lie outside the text, which covers columns 20 to 61, so the blinking
    // colours must fill the whole row.
    EXPECT_EQ(s.coloursAt(6, 1), blinkingPromptColours);
    EXPECT_EQ(s.coloursAt(6, 80), blinkingPromptColours);
    EXPECT_EQ(s.console().cursorRow(), 6);
    EXPECT_EQ(s.console().cursorColumn(), 62);
    const struct {
        std::int16_t row, column;
        const char* text;
    } rows[] = {
        {8, 11, "(U)nits of distance . . . . . : "},
        {10, 11, "(G)eophone spacing  . . . . . : 10.0"},
        {11, 11, "(N)umber of geophones [12/24] : 12 "},
        {13, 11, "(V)elocity layer 1  . . . . . :  0.0"},
        {14, 11, "   <units/msec>  2  . . . . . :  0.0"},
        {15, 11, "                 3  . . . . . :  0.0"},
        {16, 11, "                 4  . . . . . :  0.0"},
        {18, 11, "(T)hickness layer 1A  . . . . :  0.0   1B . . :  0.0"},
        {19, 11, "                  2A  . . . . :  0.0   2B . . :  0.0"},
        {20, 11, "                  3A  . . . . :  0.0   3B . . :  0.0"},
        {22, 16, "(D)isplay model"},
        {23, 16, "(Q)uit menu"},
    };
    // The length compared comes from the expected text, so its trailing blanks count too, as in
    // the "12 " of the geophone count.
    for (const auto& r : rows)
        EXPECT_EQ(s.textAt(r.row, r.column, std::string(r.text).size()), r.text) << "row " << r.row;
    // The rows between and below the groups must stay empty, which catches text printed one row
    // off.
    for (std::int16_t row : {7, 9, 12, 17, 21, 24, 25})
        EXPECT_EQ(s.row(row), std::string(80, ' ')) << row;
}

// The n opens the menu and the five keys after it must be ignored. The run ends with the menu
// waiting again, hence the blinking colours.
TEST(ParameterMenu, ThePromptIsSteadyAfterAKeyAndOtherKeysChangeNothing) {
    Scenario s("nxz5 \r");
    s.run();
    Scenario plain("n");
    plain.run();
    EXPECT_EQ(s.screen(), plain.screen());
    EXPECT_EQ(s.coloursAt(6, 20), blinkingPromptColours);
}

TEST(ExitQuestion, StandsAloneOnAClearedScreenAndAsksAgainOnAWrongKey) {
    Scenario s("nqx");
    s.run();
    EXPECT_EQ(s.textAt(11, 33, 19), "Exit program (Y/N)?");
    // The screen text drops trailing blanks and ends each of the 25 rows with a newline. Inserting
    // at index 10, behind ten newlines, puts the question on row 11, and 32 blanks put it in
    // column 33.
    std::string expected(25, '\n');
    expected.insert(10, std::string(32, ' ') + "Exit program (Y/N)?");
    EXPECT_EQ(s.screen(), expected);
    EXPECT_EQ(s.console().cursorColumn(), 52);
}

TEST(ExitQuestion, YesEndsTheProgramWithStatusZero) {
    Scenario s("nQy");
    const RunOutcome outcome = s.run();
    // This tells a real end of the program from a run that merely stopped for want of keys.
    EXPECT_FALSE(outcome.keysRanOut);
    EXPECT_EQ(outcome.exitStatus, 0);
}

TEST(ExitQuestion, NoGoesBackToTheStartScreenWithEverythingKept) {
    // The second n switches the geophone count from 12 to 24. Then v takes four entries, t six and
    // u the label; qn leaves the menu and declines the exit, and the last n answers the picks
    // question again to reopen the menu.
    Scenario s(
        "nnv1.5\r2\r\r\rt10\r\r\r\r\r\ruMETRES\rqn"
        "n");
    const RunOutcome outcome = s.run();
    EXPECT_TRUE(outcome.keysRanOut);
    EXPECT_EQ(s.state().parameters.geophoneCount, 24.0f);
    EXPECT_EQ(s.state().parameters.layerVelocity[1], 1.5f);
    EXPECT_EQ(s.state().parameters.unitsLabel, "METRES");
    EXPECT_EQ(s.textAt(8, 11, 38), "(U)nits of distance . . . . . : METRES");
    EXPECT_EQ(s.textAt(11, 42, 4), " 24 ");
    EXPECT_EQ(s.textAt(13, 42, 5), "  1.5");
    EXPECT_EQ(s.textAt(14, 42, 5), "  2.0");
    EXPECT_EQ(s.textAt(18, 42, 5), " 10.0");
}

TEST(ExitQuestion, ALoadAfterARestartKeepsTheRowsTheFileDoesNotHold) {
    MemoryFileSystem files;
    files.putFile("A:TWO.PTF", "1,2,3\r\n4,5,6\r\n\x1a");
    // Five rows are typed, each with its own number as distance, forward and reverse time, so a
    // value on the screen tells which row it came from.
    const std::string fiveRows = "yn1\r1\r1\r2\r2\r2\r3\r3\r3\r4\r4\r4\r5\r5\r5\rf\ryn";
    Scenario s(fiveRows + "qn" + "yy\rTWO\r", &files);
    s.run();
    // The count follows the file, although rows 3 to 5 still hold their typed values.
    EXPECT_EQ(s.state().picks.pickCount, 2);
    // Distances from column 2 (a sign blank first), reverse times from column 32.
    EXPECT_EQ(s.textAt(3, 2, 3), " 1 ");
    // Table row k stands on screen row k + 2. This is row 2, where the file's 4 has replaced the
    // typed 2.
    EXPECT_EQ(s.textAt(4, 2, 3), " 4 ");
    EXPECT_EQ(s.textAt(5, 2, 3), " 3 ");  // rows 3 to 5 keep the typed values
    EXPECT_EQ(s.textAt(7, 32, 3), " 5 ");
    // The sixth row was neither typed nor loaded, so it still shows its starting 0.
    EXPECT_EQ(s.textAt(8, 2, 3), " 0 ");
}

TEST(ErrorTrap, AnArithmeticFaultOfTheModelReturnsToTheMenuWithEverythingKept) {
    // Two neighbouring layers of equal velocity make the critical angle divide by zero.
    Scenario s("nv1\r1\r2\r\rt5\r\r\r\r\r\rd");
    s.run();
    // The four items start in columns 1, 15, 29 and 43.
    EXPECT_EQ(s.textAt(1, 1, 7), "Error #");
    // Each item is padded to a width of 14: here 7 characters and 7 blanks, so the next one starts
    // in column 15.
    EXPECT_EQ(s.textAt(1, 8, 7), std::string(7, ' '));
    EXPECT_EQ(s.textAt(1, 15, 14), " 11 " + std::string(10, ' '));
    EXPECT_EQ(s.textAt(1, 29, 14), "on line" + std::string(7, ' '));
    EXPECT_EQ(s.textAt(1, 43, 7), " 5100  ");
    EXPECT_EQ(s.textAt(2, 1, 36), "Press any key to return to the menu.");
    // The same keys with one more: the x is used up by leaving the report, and the menu must then
    // show the values typed before the fault.
    Scenario back("nv1\r1\r2\r\rt5\r\r\r\r\r\rdx");
    back.run();
    EXPECT_EQ(back.textAt(13, 42, 5), "  1.0");
    EXPECT_EQ(back.textAt(14, 42, 5), "  1.0");
    EXPECT_EQ(back.textAt(15, 42, 5), "  2.0");
    EXPECT_EQ(back.textAt(18, 42, 5), "  5.0");
    // The blinking colours show that the menu is waiting for a key again, not just drawn.
    EXPECT_EQ(back.coloursAt(6, 20), blinkingPromptColours);
    EXPECT_EQ(back.state().parameters.layerThickness[1][endA], 5.0f);
}

}  // namespace
}  // namespace quentaro::testing
