// The load and save steps in the whole program: from the start screen and after the review,
// with disk errors that bring the name dialogue back until a file has been read or written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "pickfile/host_file_system.h"
#include "support/memory_file_system.h"
#include "support/scenario.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

// 35 characters with its two closing blanks, so the drive letter stands in column 36 and its colon
// in column 37.
const std::string drivePrompt = "Input disk drive for data [eg. B]  ";
// Keys for the entry table: three numbers a row, a return after each, and F in place of a fourth
// distance to finish.
const std::string threeRows =
    "0\r5\r30.25\r"
    "10\r12.5\r22\r"
    "20\r0\r14\r"
    "F\r";
// The same rows as saved: commas between numbers, CR LF after each row and the end byte last, 11 +
// 12 + 9 + 1 = 33 bytes.
const std::string threeRowsFile = "0,5,30.25\r\n10,12.5,22\r\n20,0,14\r\n\x1a";
const std::string correctnessQuestion = "Are all arrival times input correctly (Y/N)?";
const std::string menuLine = "(D)isplay model";

// The text compared is one longer than the message, so that a blank must follow it. The colours
// are checked under the message itself; the ASSERT stops at the first wrong column instead of
// reporting them all.
void expectMessage(Scenario& s, const std::string& message, const std::string& what) {
    EXPECT_EQ(s.textAt(21, 1, message.size() + 1), message + " ") << what;
    for (std::int16_t column = 1; column <= static_cast<std::int16_t>(message.size()); ++column)
        ASSERT_EQ(s.coloursAt(21, column), reverseColours) << what << " column " << column;
}

// The cursor at column 36 stands on the offered drive letter, so a plain return accepts it and a
// typed letter replaces it.
void expectDrivePromptWaiting(Scenario& s, const std::string& drive, const std::string& what) {
    EXPECT_EQ(s.textAt(19, 1, 37), drivePrompt + drive) << what;
    EXPECT_EQ(s.console().cursorRow(), 19) << what;
    EXPECT_EQ(s.console().cursorColumn(), 36) << what;
}

// Numbers appear with a blank on both sides, and the expected texts include them: " 5 " would not
// match the start of a longer number such as 50.
void expectThreeRowsInTheReview(Scenario& s) {
    const struct {
        std::int16_t row, column;
        const char* text;
    } cells[] = {
        {3, 2, " 0 "},   {3, 17, " 5 "}, {3, 32, " 30.25 "}, {4, 2, " 10 "},  {4, 17, " 12.5 "},
        {4, 32, " 22 "}, {5, 2, " 20 "}, {5, 17, " 0 "},     {5, 32, " 14 "},
    };
    for (const auto& c : cells)
        EXPECT_EQ(s.textAt(c.row, c.column, std::string(c.text).size()), c.text)
            << "row " << c.row << " column " << c.column;
    EXPECT_EQ(s.textAt(17, 1, correctnessQuestion.size()), correctnessQuestion);
}

TEST(PickFileScenario, ThreeTypedRowsAreSavedAndLoadedAgainFromTheStartScreen) {
    MemoryFileSystem files;
    // The keys in order: y and n choose typed input, the rows follow, yy confirms them and asks to
    // save, and a return keeps drive A before the name. Then q and n lead back to the start
    // screen, where yy opens the load dialogue.
    Scenario s("yn" + threeRows + "yy" + "\rSITE7\r" + "q" + "n" + "yy" + "\rsite7\r", &files);
    s.run();
    EXPECT_EQ(files.fileBytes("A:SITE7.PTF"), threeRowsFile);
    // One open for the save and one for the load.
    EXPECT_EQ(files.opens(), 2);
    // The load read the whole file, up to and including its end byte.
    EXPECT_EQ(files.charactersRead(), threeRowsFile.size());
    // The name keeps the case it was typed in, yet the load finds the file saved as SITE7.
    EXPECT_EQ(s.state().pickFileSpec, "A:site7.PTF");
    EXPECT_EQ(s.state().pickFileOperation, PickFileOperation::load);
    EXPECT_EQ(s.state().picks.pickCount, 3);
    expectThreeRowsInTheReview(s);
}

TEST(PickFileScenario, TheSameRunOnTheHostFileSystem) {
    const TemporaryDirectory directory("quentaro-scenario");
    const std::filesystem::path& root = directory.path();
    std::filesystem::create_directory(root / "b");
    {
        // Drive B stands for the directory b below the root. The save names it with a small b; the
        // load gives just a return at the drive prompt, so it works only if B is still the offered
        // drive.
        HostFileSystem files({{'B', "b"}}, root);
        Scenario s("yn" + threeRows + "yyb\rSITE7\r" + "q" + "n" + "yy" + "\rsite7\r", &files);
        s.run();
        EXPECT_EQ(s.state().picks.pickCount, 3);
        expectThreeRowsInTheReview(s);
    }
    // Opened in binary so that CR LF and the end byte are compared exactly as stored.
    std::ifstream saved(root / "b" / "SITE7.PTF", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), threeRowsFile);
}

TEST(PickFileScenario, AMissingFileGivesItsMessageAndTheDialogueAgain) {
    MemoryFileSystem files;
    files.putFile("A:SITE.PTF", threeRowsFile);
    // The keys stop right after the failure, which freezes the screen with the message on it. The
    // second scenario below gives the same keys and goes on, to show that the dialogue really
    // accepts another name.
    Scenario waiting("yy\rNONE\r", &files);
    waiting.run();
    expectMessage(waiting, "File was not found, try again.", "waiting");
    expectDrivePromptWaiting(waiting, "A:", "waiting");
    EXPECT_EQ(waiting.textAt(9, 1, 27), "Input from disk file (Y/N)?");

    Scenario s("yy\rNONE\r\rSITE\r", &files);
    s.run();
    expectThreeRowsInTheReview(s);
}

TEST(PickFileScenario, AnIncompleteFileGivesTheNewMessageAndTheDialogueAgain) {
    MemoryFileSystem files;
    // The second row lacks its third number when the end byte comes, so the load fails with one
    // complete row in the table.
    files.putFile("A:SHORT.PTF", "7,8,9\r\n1,2\r\n\x1a");
    files.putFile("A:SITE.PTF", threeRowsFile);
    Scenario waiting("yy\rSHORT\r", &files);
    const RunOutcome outcome = waiting.run();
    EXPECT_TRUE(outcome.keysRanOut);
    expectMessage(waiting, "File is incomplete, try another file.", "waiting");
    expectDrivePromptWaiting(waiting, "A:", "waiting");
    EXPECT_EQ(waiting.state().picks.pickCount, 1);
    EXPECT_EQ(waiting.state().picks.rows[1].distance, 7.0f);
    // The failed load must close its file; the next scenario loads from this same file system.
    EXPECT_FALSE(files.isOpen());

    Scenario s("yy\rSHORT\r\rSITE\r", &files);
    s.run();
    expectThreeRowsInTheReview(s);
}

TEST(PickFileScenario, AWriteProtectedDiskAsksAgainAndTheNewDriveIsKept) {
    MemoryFileSystem files;
    files.addDrive('B');
    files.failAt(FileOperation::createForWriting, ErrorCode::writeProtected);
    Scenario waiting("yn" + threeRows + "yy\rSITE\r", &files);
    waiting.run();
    expectMessage(waiting, "Disk is Write Protected. Please correct and try again.", "waiting");
    expectDrivePromptWaiting(waiting, "A:", "waiting");
    EXPECT_EQ(waiting.textAt(3, 2, 3), " 0 ");  // the review table stays above the dialogue

    MemoryFileSystem other;
    other.addDrive('B');
    other.failAt(FileOperation::createForWriting, ErrorCode::writeProtected);
    // The first save fails on A. B is then typed at the returned prompt, and after q, n and yy the
    // load dialogue must offer B, not A.
    Scenario s("yn" + threeRows + "yy\rSITE\r" + "B\rSITE\r" + "q" + "n" + "yy", &other);
    s.run();
    EXPECT_EQ(other.fileBytes("B:SITE.PTF"), threeRowsFile);
    // The refused save must not leave an empty or partial file on A.
    EXPECT_FALSE(other.fileBytes("A:SITE.PTF").has_value());
    expectDrivePromptWaiting(s, "B:", "after the restart");
}

TEST(PickFileScenario, ADriveFailingWhileSavingRestartsTheSaveStep) {
    MemoryFileSystem files;
    files.failAt(FileOperation::write, ErrorCode::driveNotReady, 1);
    Scenario s("yn" + threeRows + "yy\rSITE\r\rSITE\r", &files);
    s.run();
    // The second save writes the file from its first row again: exactly one copy of the rows, with
    // nothing from the broken attempt.
    EXPECT_EQ(files.fileBytes("A:SITE.PTF"), threeRowsFile);
    EXPECT_EQ(s.textAt(22, 16, menuLine.size()), menuLine);
}

const std::string picksQuestion =
    "Would you like to input arrival times to compare with your model (Y/N)?";
const std::string goBackHint = "Press ESC on an empty line to go back.";

void expectStartScreenWaiting(Scenario& s, const std::string& what) {
    // The question has 71 characters and no closing blank, so the cursor waits in column 72. The
    // rows checked below held the disk question, the dialogue, its message and the hint, and all
    // must be blank again.
    EXPECT_EQ(s.textAt(7, 1, picksQuestion.size()), picksQuestion) << what;
    EXPECT_EQ(s.console().cursorRow(), 7) << what;
    EXPECT_EQ(s.console().cursorColumn(), 72) << what;
    for (std::int16_t row : {9, 19, 20, 21, 22})
        EXPECT_EQ(s.row(row), std::string(80, ' ')) << what << ", row " << row;
}

TEST(PickFileScenario, EscapeInTheLoadDialogueBringsBackTheStartScreenWithEverythingKept) {
    // Three typed rows and V1 = 3, then back to the start screen and into the load dialogue.
    const std::string before = "yn" + threeRows + "yn" + "v3\r\r\r\r" + "q" + "n" + "yy";
    // Leaves from the drive line, from the name line, after a change of drive, after a failed
    // load, and after an empty name was refused. In the last one the first escape just clears the
    // typed X; the second, on the empty line, goes back.
    for (const char* leave : {"\x1b", "\r\x1b", "B\r\x1b", "\rNONE\r\x1b", "\r\rX\x1b\x1b"}) {
        MemoryFileSystem files;
        files.addDrive('B');
        Scenario s(before + leave, &files);
        // Running out of keys means that the program is still waiting for input and has not ended.
        EXPECT_TRUE(s.run().keysRanOut) << leave;
        expectStartScreenWaiting(s, leave);
        EXPECT_EQ(s.state().picks.pickCount, 3) << leave;
        EXPECT_EQ(s.state().picks.rows[1].reverseTime, 30.25f) << leave;
        EXPECT_EQ(s.state().parameters.layerVelocity[1], 3.0f) << leave;

        // Answering n at the start screen goes on to the menu, where the velocity typed earlier
        // must still be displayed.
        Scenario menu(before + leave + "n", &files);
        menu.run();
        EXPECT_NE(menu.screen().find("(V)elocity layer 1  . . . . . :  3.0"), std::string::npos)
            << leave;
    }
}

TEST(PickFileScenario, EscapeInTheSaveDialogueEntersTheMenuWithNothingSaved) {
    // In the third case the first escape clears SITE and the second leaves the dialogue. In the
    // last, the save is tried and fails before the escape.
    for (const char* leave : {"\x1b", "\r\x1b", "\rSITE\x1b\x1b", "\rSITE\r\x1b"}) {
        MemoryFileSystem files;
        // The first save, where one is tried, fails so that the dialogue comes back.
        files.failAt(FileOperation::write, ErrorCode::driveNotReady, 1);
        Scenario s("yn" + threeRows + "yy" + leave, &files);
        EXPECT_TRUE(s.run().keysRanOut) << leave;
        EXPECT_EQ(s.textAt(22, 16, menuLine.size()), menuLine) << leave;
        // Covers the failed attempt too: a write that breaks off must leave no file behind.
        EXPECT_TRUE(files.fileNames('A').empty()) << leave;
        EXPECT_EQ(s.state().picks.pickCount, 3) << leave;
    }
}

TEST(PickFileScenario, UnderADiskErrorMessageRowTwentyTwoTellsTheWayBack) {
    MemoryFileSystem files;
    files.putFile("A:SITE.PTF", threeRowsFile);
    Scenario waiting("yy\rNONE\r", &files);
    waiting.run();
    expectMessage(waiting, "File was not found, try again.", "waiting");
    // Padding to 80 columns also proves that nothing older remains to the right of the hint.
    EXPECT_EQ(waiting.row(22), goBackHint + std::string(80 - goBackHint.size(), ' '));
    for (std::int16_t column = 1; column <= 80; ++column)
        ASSERT_EQ(waiting.coloursAt(22, column), normalColours) << column;
    expectDrivePromptWaiting(waiting, "A:", "waiting");

    // One more return answers the drive prompt, and that alone must clear both the message and the
    // hint.
    Scenario answered("yy\rNONE\r\r", &files);
    answered.run();
    EXPECT_EQ(answered.row(21), std::string(80, ' '));
    EXPECT_EQ(answered.row(22), std::string(80, ' '));

    // The invalid-name message is not a disk error: no hint under it.
    Scenario invalid("yy\r\r", &files);
    invalid.run();
    EXPECT_EQ(invalid.row(22), std::string(80, ' '));
}

TEST(PickFileScenario, RealFileSystemFailuresShowTheirMessages) {
    const TemporaryDirectory directory("quentaro-scenario");
    const std::filesystem::path& root = directory.path();
    const struct {
        const char* keys;
        const char* message;
    } cases[] = {
        {"yy\rNONE\r", "File was not found, try again."},
        {"yyC\rSITE\r",
         "Disk drive door is open or no disk in drive. Please correct and try again."},
        {"yy1\rSITE\r", "Bad file #. Please correct and try again."},
        {"yn1\r2\r3\rF\ryyC\rSITE\r",
         "Disk drive door is open or no disk in drive. Please correct and try again."},
        {"yn1\r2\r3\rF\ryy1\rSITE\r", "Bad file #. Please correct and try again."},
    };
    // The first three cases load and the last two save one typed row. No extra drives are set up,
    // so C has no directory behind it, and 1 is not a drive letter at all; both steps must give
    // the same message for the same drive.
    for (const auto& c : cases) {
        HostFileSystem files({}, root);
        Scenario s(c.keys, &files);
        s.run();
        expectMessage(s, c.message, c.keys);
        EXPECT_EQ(s.console().cursorRow(), 19) << c.keys;
        EXPECT_EQ(s.console().cursorColumn(), 36) << c.keys;
    }
    // The failed saves must leave nothing in the directory, temporary files included.
    EXPECT_TRUE(std::filesystem::is_empty(root));
}

}  // namespace
}  // namespace quentaro::testing
