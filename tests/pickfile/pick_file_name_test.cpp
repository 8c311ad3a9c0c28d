// The drive and name dialogue on rows 19 to 21: what it accepts, what it refuses, and exactly
// which cells it writes and blanks.
#include "pickfile/pick_file_name.h"

#include <gtest/gtest.h>

#include <optional>

#include "pickfile/pick_file_rig.h"

namespace quentaro::testing {
namespace {

// Each test plays a fixed string of keys into the drive and name questions through a PickFileRig,
// then compares the program state, the cells, their colours and the cursor with exact values. When
// the keys end before the dialogue does, the run stops at the waiting prompt, so a test can look
// at any moment by cutting its keys there. The columns follow from the prompt lengths: the drive
// prompt is 35 characters, so its field starts at column 36. The name prompt is 40, so the drive
// stands at 41, the bracket at 43 and the name field at 44.
const std::string drivePrompt = "Input disk drive for data [eg. B]  ";
const std::string namePrompt = "Name of Pick Time File for these picks? ";
const std::string invalidName = "Invalid filename.   Try again.";

// The lambda drops the answer that askPickFileName returns, so a completed end here does not tell
// a given name from going back. A test that needs the difference has to catch the answer itself,
// as the escape test does.
StepEnd askName(PickFileRig& rig) {
    return rig.run([](Console& console, PickFileSystem&, ProgramState& state) {
        askPickFileName(console, state);
    });
}

// Fills up to the full 80 columns of a row. The text must not be longer than 80 characters,
// because the subtraction is unsigned and would wrap to a huge count.
std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), ' ');
}

// An empty drive answer keeps the starting drive, and one character becomes that character and a
// colon with its case unchanged. Blanks around either answer are dropped: "  C  " and "  ../x  "
// give C:../x.PTF. Eight characters are the longest name accepted here; nine are refused in a
// later test.
TEST(PickFileName, AcceptedAnswersGiveDriveAndFileName) {
    const struct {
        const char* keys;
        const char* startDrive;
        const char* drive;
        const char* spec;
    } cases[] = {
        {"\rSITE7\r", "A:", "A:", "A:SITE7.PTF"},
        {"\rSITE7\r", "B:", "B:", "B:SITE7.PTF"},
        {"B\rSITE7\r", "A:", "B:", "B:SITE7.PTF"},
        {"B\rsite7\r", "A:", "B:", "B:site7.PTF"},
        {"b\rx\r", "A:", "b:", "b:x.PTF"},
        {"1\rSITE7\r", "A:", "1:", "1:SITE7.PTF"},
        {"\r12345678\r", "A:", "A:", "A:12345678.PTF"},
        {"  C  \r  ../x  \r", "A:", "C:", "C:../x.PTF"},
    };
    for (const auto& c : cases) {
        PickFileRig rig(c.keys);
        rig.state().dataDrive = c.startDrive;
        const StepEnd end = askName(rig);
        EXPECT_TRUE(end.completed) << "keys " << c.keys;
        EXPECT_EQ(rig.state().dataDrive, c.drive) << "keys " << c.keys;
        EXPECT_EQ(rig.state().pickFileSpec, c.spec) << "keys " << c.keys;
    }
}

// With no keys the run stops at the drive question. A lone Enter accepts B: and stops at the name
// question, whose field begins at 40 + 2 + 1 + 1 = 44, after the prompt, the drive and the
// bracket.
TEST(PickFileName, WritesThePromptsWithTheDriveAndWaitsAtTheirFields) {
    PickFileRig rig("");
    rig.state().dataDrive = "B:";
    EXPECT_TRUE(askName(rig).keysRanOut);
    EXPECT_EQ(rig.row(19), padded(drivePrompt + "B:"));
    EXPECT_EQ(rig.console().cursorRow(), 19);
    EXPECT_EQ(rig.console().cursorColumn(), 36);

    PickFileRig named("\r");
    named.state().dataDrive = "B:";
    EXPECT_TRUE(askName(named).keysRanOut);
    EXPECT_EQ(named.row(20), padded(namePrompt + "B:[        ].PTF"));
    EXPECT_EQ(named.console().cursorRow(), 20);
    EXPECT_EQ(named.console().cursorColumn(), 44);
    for (std::int16_t column = 1; column <= 80; ++column) {
        ASSERT_EQ(named.coloursAt(19, column), normalColours) << column;
        ASSERT_EQ(named.coloursAt(20, column), normalColours) << column;
    }
}

// The screen is first filled with '#', so that a cell written or blanked by the dialogue shows up.
// Row 25 gets 79 characters and not 80, which is why the untouched rows are compared over 79
// columns.
TEST(PickFileName, WritesOnlyRowsNineteenToTwentyOne) {
    PickFileRig rig("x\rNAME\r");
    Console& console = rig.console();
    for (std::int16_t row = 1; row <= 25; ++row) {
        console.setCursor(row, 1);
        console.printText(std::string(row == 25 ? 79 : 80, '#'));
    }
    EXPECT_TRUE(askName(rig).completed);
    for (std::int16_t row = 1; row <= 25; ++row) {
        const bool dialogueRow = row >= 19 && row <= 21;
        if (!dialogueRow) {
            EXPECT_EQ(rig.textAt(row, 1, 79), std::string(79, '#')) << "row " << row;
        }
    }
    // Row 21 is blanked in its first 75 columns only; the rest of rows 19 and 20 beyond what the
    // dialogue writes keeps what stood there.
    EXPECT_EQ(rig.row(21), std::string(75, ' ') + "#####");
    // 35 columns of prompt and 2 of drive leave 43 old characters. On row 20 the prompt, the drive
    // and the template take 56 columns and leave 24.
    EXPECT_EQ(rig.row(19), drivePrompt + "x:" + std::string(43, '#'));
    EXPECT_EQ(rig.textAt(20, 1, 56), namePrompt + "x:[NAME    ].PTF");
    EXPECT_EQ(rig.textAt(20, 57, 24), std::string(24, '#'));
}

// Two characters are already too many for a drive, as BC shows. In the long answer A to F fall in
// columns 36 to 41 and are overwritten by the old drive and four blanks, while G and H in 42 and
// 43 survive. The refused answer must not reach dataDrive.
TEST(PickFileName, ALongerDriveAnswerBlanksFortyOneColumnsAndAsksAgain) {
    PickFileRig rig("ABCDEFGH\r");
    EXPECT_TRUE(askName(rig).keysRanOut);
    // The answer was echoed in columns 36 to 43; the reset reaches column 41 only.
    EXPECT_EQ(rig.row(19), padded(drivePrompt + "A:" + "    " + "GH"));
    EXPECT_EQ(rig.state().dataDrive, "A:");
    EXPECT_EQ(rig.console().cursorRow(), 19);
    EXPECT_EQ(rig.console().cursorColumn(), 36);

    PickFileRig second("BC\rD\rN\r");
    EXPECT_TRUE(askName(second).completed);
    EXPECT_EQ(second.state().pickFileSpec, "D:N.PTF");
}

// The message is exactly 75 characters, the width the dialogue blanks on row 21. The five '!'
// after it fill columns 76 to 80 and show that the blanking goes no further. With no keys the
// message must still stand in its reverse colours; Enter at the drive question removes it.
TEST(PickFileName, ADiskErrorMessageStaysUntilTheDriveIsAnswered) {
    const std::string message =
        "Invalid filespec or full disk. If filespec is okay, try new formatted disk.";
    for (const char* keys : {"", "\r"}) {
        PickFileRig rig(keys);
        rig.console().setCursor(21, 1);
        rig.console().setColour(reverseColours);
        rig.console().printText(message + "!!!!!", LineEnd::yes);
        rig.console().setColour(normalColours);
        EXPECT_TRUE(askName(rig).keysRanOut);
        const bool driveAnswered = std::string(keys) == "\r";
        EXPECT_EQ(rig.row(21), driveAnswered ? std::string(75, ' ') + "!!!!!" : message + "!!!!!")
            << "keys '" << keys << "'";
        EXPECT_EQ(rig.coloursAt(21, 1), driveAnswered ? normalColours : reverseColours);
    }
}

// Nine characters typed from column 44 end on the closing bracket in column 52, and twelve end in
// column 55 inside ".PTF". The template must therefore be written again in full, not just its
// field. The message is 30 characters, so column 31 is the first that has to be normal, and the
// console's own colour must be back to normal for the next typing.
TEST(PickFileName, EmptyOrTooLongNamesGiveTheMessageAndTheNamePromptAgain) {
    for (const char* name : {"", "123456789", "ABCDEFGHIJKL"}) {
        PickFileRig rig(std::string("\r") + name + "\r");
        EXPECT_TRUE(askName(rig).keysRanOut) << "name '" << name << "'";
        EXPECT_EQ(rig.textAt(21, 1, 31), invalidName + " ") << "name '" << name << "'";
        for (std::int16_t column = 1; column <= 30; ++column)
            ASSERT_EQ(rig.coloursAt(21, column), reverseColours) << column;
        EXPECT_EQ(rig.coloursAt(21, 31), normalColours);
        EXPECT_EQ(rig.console().colours(), normalColours);
        EXPECT_EQ(rig.console().cursorRow(), 20);
        EXPECT_EQ(rig.console().cursorColumn(), 44);
        EXPECT_EQ(rig.textAt(20, 1, 56), namePrompt + "A:[        ].PTF");
    }
}

// The first Enter takes the drive, the second gives an empty name and raises the message, and GOOD
// is then accepted.
TEST(PickFileName, TheMessageGoesOnceTheNextNameIsTyped) {
    PickFileRig rig("\r\rGOOD\r");
    EXPECT_TRUE(askName(rig).completed);
    EXPECT_EQ(rig.row(21), std::string(80, ' '));
    EXPECT_EQ(rig.coloursAt(21, 1), normalColours);
    EXPECT_EQ(rig.state().pickFileSpec, "A:GOOD.PTF");
}

// Twenty letters from column 44 reach column 63. Rewriting covers columns 1 to 56, so A to M
// vanish and N to T stay in 57 to 63.
TEST(PickFileName, EchoBeyondTheTemplateStaysWhenTheNamePromptIsWrittenAgain) {
    PickFileRig rig("\rABCDEFGHIJKLMNOPQRST\r");
    EXPECT_TRUE(askName(rig).keysRanOut);
    EXPECT_EQ(rig.row(20), padded(namePrompt + "A:[        ].PTF" + "NOPQRST"));
}

// The drive is stored as soon as it is answered, before the name is judged, so the refused empty
// name does not undo it. Each rig has a state of its own, so the second one is given q: by hand to
// stand for the next time.
TEST(PickFileName, TheDriveChosenIsOfferedNextTimeAndKeptWhenTheNameIsRefused) {
    PickFileRig rig("q\r\r");
    EXPECT_TRUE(askName(rig).keysRanOut);
    EXPECT_EQ(rig.state().dataDrive, "q:");
    EXPECT_EQ(rig.textAt(20, 41, 2), "q:");

    PickFileRig again("");
    again.state().dataDrive = "q:";
    EXPECT_TRUE(askName(again).keysRanOut);
    EXPECT_EQ(again.textAt(19, 36, 2), "q:");
}

// ESC on a line with text clears it, so leaving from there takes a second ESC. The old file
// specification is set beforehand to show that going back leaves it alone, even after a drive was
// answered. In new cases, a hex escape swallows any hex digits right after it, so text following
// \x1b must not begin with 0 to 9 or A to F; NEW does not.
TEST(PickFileName, EscapeOnAnEmptyLineAtEitherQuestionGoesBack) {
    const struct {
        const char* keys;
        FileNameAnswer answer;
        const char* drive;
        const char* spec;
    } cases[] = {
        {"\x1b", FileNameAnswer::goBack, "A:", "A:OLD.PTF"},
        {"xy\x1b\x1b", FileNameAnswer::goBack, "A:", "A:OLD.PTF"},
        {"\r\x1b", FileNameAnswer::goBack, "A:", "A:OLD.PTF"},
        // A drive once answered stays, as it does when the step after the dialogue fails.
        {"B\r\x1b", FileNameAnswer::goBack, "B:", "A:OLD.PTF"},
        {"\r\r\x1b", FileNameAnswer::goBack, "A:", "A:OLD.PTF"},
        {"\rNEW\x1b\x1b", FileNameAnswer::goBack, "A:", "A:OLD.PTF"},
        // ESC after typing only clears the line.
        {"ZZ\x1b\rNEW\r", FileNameAnswer::named, "A:", "A:NEW.PTF"},
        {"\rXY\x1bNEW\r", FileNameAnswer::named, "A:", "A:NEW.PTF"},
    };
    for (const auto& c : cases) {
        PickFileRig rig(c.keys);
        rig.state().pickFileSpec = "A:OLD.PTF";
        // Starts empty, so a dialogue that ended without returning an answer could not match any
        // expected one.
        std::optional<FileNameAnswer> answer;
        const StepEnd end = rig.run([&](Console& console, PickFileSystem&, ProgramState& state) {
            answer = askPickFileName(console, state);
        });
        ASSERT_TRUE(end.completed) << "keys " << c.keys;
        EXPECT_EQ(answer, c.answer) << "keys " << c.keys;
        EXPECT_EQ(rig.state().dataDrive, c.drive) << "keys " << c.keys;
        EXPECT_EQ(rig.state().pickFileSpec, c.spec) << "keys " << c.keys;
    }
}

// The hint on row 22 must go when the drive is answered, yet the test that fills the screen with
// '#' requires row 22 to survive the same answer. Both hold only if the row is cleared because of
// the hint and not on each drive answer.
TEST(PickFileName, TheHintUnderADiskErrorGoesWithTheMessage) {
    const std::string message = "File was not found, try again.";
    const std::string hint = "Press ESC on an empty line to go back.";
    for (const char* keys : {"", "\r"}) {
        PickFileRig rig(keys);
        Console& console = rig.console();
        console.setCursor(21, 1);
        console.setColour(reverseColours);
        console.printText(message, LineEnd::yes);
        console.setColour(normalColours);
        showGoBackHint(console);
        EXPECT_TRUE(askName(rig).keysRanOut);
        const bool driveAnswered = std::string(keys) == "\r";
        EXPECT_EQ(rig.row(22), padded(driveAnswered ? "" : hint)) << "keys '" << keys << "'";
        EXPECT_EQ(rig.row(21), padded(driveAnswered ? "" : message)) << "keys '" << keys << "'";
        for (std::int16_t column = 1; column <= 80; ++column)
            ASSERT_EQ(rig.coloursAt(22, column), normalColours) << column;
    }
}

}  // namespace
}  // namespace quentaro::testing
