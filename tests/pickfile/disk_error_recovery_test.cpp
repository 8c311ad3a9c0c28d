// Every disk error that the user can mend, raised through the in-memory file system at the
// operation where it arises: its message in reverse video on row 21, the channel closed, and the
// step that starts again.
#include "pickfile/disk_error_recovery.h"

#include <gtest/gtest.h>

#include <functional>

#include "pickfile/pick_file_rig.h"
#include "pickfile/pick_file_steps.h"

namespace quentaro::testing {
namespace {

using Setup = std::function<void(MemoryFileSystem&)>;

// Two complete rows and the end-of-file character, on drive A, which is also the drive an empty
// drive entry selects.
void withFile(MemoryFileSystem& files) {
    files.putFile("A:SITE.PTF", "1,2,3\r\n4,5,6\r\n\x1a");
}

// The file is stored before the failure is armed, so that storing it cannot set the failure off.
// The lambda captures by value because it runs long after this call has returned.
Setup failing(FileOperation operation, ErrorCode code, int passFirst = 0) {
    return [=](MemoryFileSystem& files) {
        withFile(files);
        files.failAt(operation, code, passFirst);
    };
}

enum class StepUnderTest { load, save };

// A row holds what goes in (step, keys, setup) and what must come out (code, message, step to
// restart). The keys answer two prompts, the drive and then the name, each ended by Enter.
struct RecoveryCase {
    const char* what;
    StepUnderTest step;
    const char* keys;
    // Runs on the rig's file system before the step. Rows with plain withFile need no armed
    // failure: the drive or name typed is enough to raise the error. SHORT.PTF fails by its
    // content, because its second row, "4,5", lacks the third value.
    Setup setup;
    ErrorCode code;
    const char* message;
    // The recovery returns the step that failed, so a load restarts as a load and a save as a
    // save.
    PickFileOperation restart;
};

// In the order of the recovery table, then the mended code 62.
const RecoveryCase recoveryCases[] = {
    {"missing file", StepUnderTest::load, "\rNONE\r", withFile, ErrorCode::fileNotFound,
     "File was not found, try again.", PickFileOperation::load},
    {"drive 1 when loading", StepUnderTest::load, "1\rSITE\r", withFile, ErrorCode::badFileNumber,
     "Bad file #. Please correct and try again.", PickFileOperation::load},
    {"drive 1 when saving", StepUnderTest::save, "1\rSITE\r", withFile, ErrorCode::badFileNumber,
     "Bad file #. Please correct and try again.", PickFileOperation::save},
    {"directory full", StepUnderTest::save, "\rSITE\r",
     failing(FileOperation::createForWriting, ErrorCode::badFileSpecOrFullDisk),
     ErrorCode::badFileSpecOrFullDisk,
     "Invalid filespec or full disk. If filespec is okay, try new formatted disk.",
     PickFileOperation::save},
    {"disk full while writing", StepUnderTest::save, "\rSITE\r",
     failing(FileOperation::write, ErrorCode::diskFull, 1), ErrorCode::diskFull,
     "Disk full. Try new formatted disk.", PickFileOperation::save},
    {"disk full while closing", StepUnderTest::save, "\rSITE\r",
     failing(FileOperation::close, ErrorCode::diskFull), ErrorCode::diskFull,
     "Disk full. Try new formatted disk.", PickFileOperation::save},
    {"write-protected", StepUnderTest::save, "\rSITE\r",
     failing(FileOperation::createForWriting, ErrorCode::writeProtected), ErrorCode::writeProtected,
     "Disk is Write Protected. Please correct and try again.", PickFileOperation::save},
    {"a file that may not be read", StepUnderTest::load, "\rSITE\r",
     failing(FileOperation::openForReading, ErrorCode::writeProtected), ErrorCode::writeProtected,
     "Disk is Write Protected. Please correct and try again.", PickFileOperation::load},
    {"no drive C when loading", StepUnderTest::load, "C\rSITE\r", withFile,
     ErrorCode::driveNotReady,
     "Disk drive door is open or no disk in drive. Please correct and try again.",
     PickFileOperation::load},
    {"door opened while saving", StepUnderTest::save, "\rSITE\r",
     failing(FileOperation::write, ErrorCode::driveNotReady), ErrorCode::driveNotReady,
     "Disk drive door is open or no disk in drive. Please correct and try again.",
     PickFileOperation::save},
    {"media error while reading", StepUnderTest::load, "\rSITE\r",
     failing(FileOperation::readCharacter, ErrorCode::diskMediaError, 9), ErrorCode::diskMediaError,
     "Disk Media Error. Try new formatted disk.", PickFileOperation::load},
    {"media error at the end test", StepUnderTest::load, "\rSITE\r",
     failing(FileOperation::atEnd, ErrorCode::diskMediaError, 3), ErrorCode::diskMediaError,
     "Disk Media Error. Try new formatted disk.", PickFileOperation::load},
    {"media error while closing", StepUnderTest::save, "\rSITE\r",
     failing(FileOperation::close, ErrorCode::diskMediaError), ErrorCode::diskMediaError,
     "Disk Media Error. Try new formatted disk.", PickFileOperation::save},
    {"incomplete last row", StepUnderTest::load, "\rSHORT\r",
     [](MemoryFileSystem& files) { files.putFile("A:SHORT.PTF", "1,2,3\r\n4,5\r\n\x1a"); },
     ErrorCode::inputPastEnd, "File is incomplete, try another file.", PickFileOperation::load},
};

TEST(DiskErrorRecovery, EveryCodeShowsItsMessageAndNamesTheStepToRestart) {
    for (const RecoveryCase& c : recoveryCases) {
        SCOPED_TRACE(c.what);
        // A new rig for each row keeps an armed failure, an open file or screen text from reaching
        // the next row.
        PickFileRig rig(c.keys);
        c.setup(rig.memory);
        // A save needs rows to write: the row that lets one write pass first must still have
        // another write to fail.
        rig.state().picks.pickCount = 2;
        // The step itself must set the operation that the recovery reads.
        rig.state().pickFileOperation =
            c.step == StepUnderTest::load ? PickFileOperation::save : PickFileOperation::load;
        const StepEnd end = rig.run(c.step == StepUnderTest::load ? loadPickFile : savePickFile);
        // These are assertions, not expectations, because reading the code of an absent error is
        // undefined and the later checks mean nothing for another code.
        ASSERT_TRUE(end.error.has_value());
        ASSERT_EQ(end.error->code, c.code);
        ASSERT_TRUE(isRecoverableDiskError(c.code));
        // The cursor and colour are put in a known state away from row 21, so the position and
        // colours checked below are the work of the recovery and not left over from the step.
        rig.console().setCursor(5, 7);
        rig.console().setColour(normalColours);
        EXPECT_EQ(
            recoverDiskError(rig.console(), rig.files(), rig.state().pickFileOperation, c.code),
            c.restart);
        const std::string message = c.message;
        // One column more than the message is read, so trailing text from an earlier line would
        // fail. The longest message has 75 characters, so this stays within an 80-column row.
        EXPECT_EQ(rig.textAt(21, 1, message.size() + 1), message + " ");
        for (std::int16_t column = 1; column <= static_cast<std::int16_t>(message.size()); ++column)
            ASSERT_EQ(rig.coloursAt(21, column), reverseColours) << "column " << column;
        // Reverse video must end with the message and not run on over the rest of the row.
        EXPECT_EQ(rig.coloursAt(21, static_cast<std::int16_t>(message.size() + 1)), normalColours);
        EXPECT_EQ(rig.console().colours(), normalColours);
        // The cursor ends on the row below the message, so what is printed next does not overwrite
        // it.
        EXPECT_EQ(rig.console().cursorRow(), 22);
        EXPECT_FALSE(rig.memory.isOpen());
    }
}

TEST(DiskErrorRecovery, AFailedSaveLeavesTheOldFileAsItWas) {
    // The failures strike at each stage of a save: before anything is written, at the first write,
    // after two writes have gone through, and at the close, when all the data has been handed
    // over.
    const struct {
        FileOperation operation;
        int passFirst;
    } failures[] = {{FileOperation::createForWriting, 0},
                    {FileOperation::write, 0},
                    {FileOperation::write, 2},
                    {FileOperation::close, 0}};
    for (const auto& failure : failures) {
        PickFileRig rig("\rsite\r");
        withFile(rig.memory);
        rig.memory.failAt(failure.operation, ErrorCode::diskFull, failure.passFirst);
        // With three rows, letting two writes pass still leaves the save incomplete when the
        // failure comes.
        rig.state().picks.pickCount = 3;
        const StepEnd end = rig.run(savePickFile);
        ASSERT_TRUE(end.error.has_value()) << static_cast<int>(failure.operation);
        // The recovery runs before the file is inspected, so the closing it does must not put the
        // partial data in place either.
        recoverDiskError(rig.console(), rig.files(), rig.state().pickFileOperation,
                         end.error->code);
        EXPECT_EQ(rig.memory.fileBytes("A:SITE.PTF"), "1,2,3\r\n4,5,6\r\n\x1a")
            << static_cast<int>(failure.operation);
        // The only name left is the old one: no partial file remains, nor a second file under the
        // lower-case name that was typed.
        EXPECT_EQ(rig.memory.fileNames('A'), std::vector<std::string>{"SITE.PTF"});
    }
}

// The typed name is in lower case, yet the existing file is replaced and keeps its own spelling.
TEST(DiskErrorRecovery, ASaveReplacesTheFileWhoseNameMatchesWithoutRegardToCase) {
    PickFileRig rig("\rsite\r");
    withFile(rig.memory);
    rig.state().picks.pickCount = 1;
    ASSERT_TRUE(rig.run(savePickFile).completed);
    EXPECT_EQ(rig.memory.fileNames('A'), std::vector<std::string>{"SITE.PTF"});
    // The one pick was never set, so its three values are zero. The new content is 8 bytes against
    // the old 15, so a tail left from the old file would show.
    EXPECT_EQ(rig.memory.fileBytes("A:SITE.PTF"), "0,0,0\r\n\x1a");
}

TEST(DiskErrorRecovery, OtherCodesAreLeftToTheGeneralErrorStop) {
    // These codes can come up in calculation, not from a disk, so no step exists to restart for
    // them.
    for (ErrorCode code : {ErrorCode::overflow, ErrorCode::divisionByZero})
        EXPECT_FALSE(isRecoverableDiskError(code)) << static_cast<int>(code);
    // These are the codes that occur in the table above; a code added there belongs here too.
    for (ErrorCode code :
         {ErrorCode::fileNotFound, ErrorCode::badFileNumber, ErrorCode::badFileSpecOrFullDisk,
          ErrorCode::diskFull, ErrorCode::writeProtected, ErrorCode::driveNotReady,
          ErrorCode::diskMediaError, ErrorCode::inputPastEnd})
        EXPECT_TRUE(isRecoverableDiskError(code)) << static_cast<int>(code);
}

TEST(DiskErrorRecovery, TheRecoveryClosesAFileLeftOpenByAFailedRead) {
    PickFileRig rig("\rSITE\r");
    withFile(rig.memory);
    // The first row alone is 7 characters long, so a failure after 4 reads strikes while the file
    // is open and partly read.
    rig.memory.failAt(FileOperation::readCharacter, ErrorCode::diskMediaError, 4);
    const StepEnd end = rig.run(loadPickFile);
    ASSERT_TRUE(end.error.has_value());
    // A failed load leaves its file open, so closing it is the task of the recovery, and the check
    // after the call proves something only because of this one.
    ASSERT_TRUE(rig.memory.isOpen());
    recoverDiskError(rig.console(), rig.files(), rig.state().pickFileOperation, end.error->code);
    EXPECT_FALSE(rig.memory.isOpen());
    closeAllFiles(rig.files());  // nothing open: nothing happens
    EXPECT_FALSE(rig.memory.isOpen());
}

}  // namespace
}  // namespace quentaro::testing
