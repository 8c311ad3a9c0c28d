// Pick time files on the real file system, in a temporary directory per test: drives, names
// matched without regard to case, refused names, failures mapped to codes, and saves that
// replace a file only when complete.
#include "pickfile/host_file_system.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "pickfile/host_file_errors.h"
#include "pickfile/pick_file_rig.h"
#include "pickfile/pick_file_steps.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

namespace fs = std::filesystem;

// Paths are relative to the root and include directories, so one comparison shows a leftover
// temporary file at any depth. They are sorted because the iterator gives no fixed order.
std::vector<std::string> listing(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.push_back(fs::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode keeps the \r\n and \x1a bytes as given. The unnamed stream closes at the end of the
// statement, so the file is complete on return.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The form a save writes: one line per pick ending in \r\n, then the byte 1A as end mark, 15 bytes
// here.
const std::string sitePicks = "1,2,3\r\n4,5,6\r\n\x1a";

// Each call gets a fresh rig and so a fresh program state. The state is copied out before the rig
// goes, for the tests that look at the picks read.
StepEnd load(HostFileSystem& files, const std::string& keys, ProgramState* state = nullptr) {
    PickFileRig rig(keys, &files);
    const StepEnd end = rig.run(loadPickFile);
    if (state != nullptr) *state = rig.state();
    return end;
}

StepEnd save(HostFileSystem& files, const std::string& keys, std::int16_t rows = 3) {
    PickFileRig rig(keys, &files);
    // Rows count from 1, and only the distance is set, so row 2 is written as "2,0,0".
    for (std::int16_t row = 1; row <= rows; ++row)
        rig.state().picks.rows[static_cast<std::size_t>(row)].distance = static_cast<float>(row);
    rig.state().picks.pickCount = rows;
    return rig.run(savePickFile);
}

// 0 stands for a completed step and -1 for one that ended with neither an error nor completion, so
// an abandoned step cannot pass for a success.
int codeOf(const StepEnd& end) {
    return end.error ? static_cast<int>(end.error->code) : (end.completed ? 0 : -1);
}

TEST(HostFileSystem, MissingFilesUnmappedDrivesAndBadDrivesGiveTheirCodes) {
    TemporaryDirectory root;
    fs::create_directory(root.path() / "a");
    writeBytes(root.path() / "plain", "not a directory");
    // B points to a directory that does not exist and D to a plain file. C is not mapped at all,
    // and the start directory serves when no drive is typed.
    HostFileSystem files({{'B', "gone"}, {'D', "plain"}}, root.path() / "a");
    // The keys answer two questions, the drive and then the name, each closed by \r. An empty
    // first answer takes the default drive. A missing file gives 53, a drive without a directory
    // 71, and a character that is no drive letter 52.
    const struct {
        const char* keys;
        bool saving;
        int code;
    } cases[] = {
        {"\rNONE\r", false, 53},  {"C\rSITE\r", false, 71}, {"C\rSITE\r", true, 71},
        {"B\rSITE\r", false, 71}, {"b\rSITE\r", true, 71},  {"D\rSITE\r", false, 71},
        {"D\rSITE\r", true, 71},  {"1\rSITE\r", false, 52}, {"1\rSITE\r", true, 52},
        {":\rSITE\r", true, 52},
    };
    for (const auto& c : cases) {
        const StepEnd end = c.saving ? save(files, c.keys) : load(files, c.keys);
        EXPECT_EQ(codeOf(end), c.code) << (c.saving ? "saving, keys " : "loading, keys ") << c.keys;
        // A failed step must not leave a file open, since the same file system object serves the
        // next case.
        EXPECT_FALSE(files.isOpen()) << c.keys;
    }
    // The refused saves created nothing, not even the missing directory of drive B.
    EXPECT_EQ(listing(root.path()), (std::vector<std::string>{"a", "plain"}));
}

TEST(HostFileSystem, NamesThatCouldReachOutsideTheDriveAreRefused) {
    TemporaryDirectory root;
    fs::create_directory(root.path() / "drive");
    fs::create_directory(root.path() / "drive" / "SUB");
    // This file lies one level above the drive, just where "../OUT" would lead.
    writeBytes(root.path() / "OUT.PTF", sitePicks);
    HostFileSystem files({}, root.path() / "drive");
    const std::vector<std::string> before = listing(root.path());
    // Code 52 rather than 53 shows that the name itself is refused: a plain lookup of "X.Y" would
    // end in file not found, and "../OUT" would find a file.
    for (const char* name : {"../OUT", "/OUT", "SUB/X", "..", "../..", "A:B", "A B", "X.Y", "\\OUT",
                             "*", "?", "\"../OUT\"", "~/OUT", "SUB\\X"}) {
        const std::string keys = std::string("\r") + name + "\r";
        EXPECT_EQ(codeOf(save(files, keys)), 52) << "saving " << name;
        EXPECT_EQ(codeOf(load(files, keys)), 52) << "loading " << name;
    }
    EXPECT_EQ(listing(root.path()), before);
    // The listing shows names alone, so the bytes are compared as well to rule out an overwritten
    // file.
    EXPECT_EQ(readBytes(root.path() / "OUT.PTF"), sitePicks);
}

TEST(HostFileSystem, DrivesAreDirectoriesAndLowerCaseLettersNameTheSameDrive) {
    TemporaryDirectory root;
    fs::create_directories(root.path() / "start");
    fs::create_directories(root.path() / "b-disk");
    // Both drives hold the same file name with different distances, so the distance read tells
    // which directory was used.
    writeBytes(root.path() / "start" / "SITE.PTF", "1,1,1\r\n\x1a");
    writeBytes(root.path() / "b-disk" / "SITE.PTF", "2,2,2\r\n\x1a");
    // A relative directory is found from the start directory.
    HostFileSystem files({{'B', "../b-disk"}}, root.path() / "start");
    for (const auto& [keys, distance] : {std::pair{"\rSITE\r", 1.0f},
                                         {"A\rSITE\r", 1.0f},
                                         {"a\rSITE\r", 1.0f},
                                         {"B\rSITE\r", 2.0f},
                                         {"b\rSITE\r", 2.0f}}) {
        ProgramState state;
        ASSERT_EQ(codeOf(load(files, keys, &state)), 0) << keys;
        EXPECT_EQ(state.picks.rows[1].distance, distance) << keys;
    }
}

TEST(HostFileSystem, ALoadFindsTheFileWhateverTheCaseOfItsName) {
    TemporaryDirectory root;
    writeBytes(root.path() / "site7.ptf", "7,7,7\r\n\x1a");
    // Three names that differ only in case need a file system that tells case apart.
    writeBytes(root.path() / "BOTH.PTF", "1,1,1\r\n\x1a");
    writeBytes(root.path() / "both.PTF", "2,2,2\r\n\x1a");
    writeBytes(root.path() / "Both.ptf", "3,3,3\r\n\x1a");
    HostFileSystem files({}, root.path());
    // The typed name gets the ending .PTF and an exact match wins, so "both" finds both.PTF with
    // distance 2. "BoTh" has no exact match. Capitals come before small letters in byte order,
    // which puts BOTH.PTF before Both.ptf and both.PTF.
    const struct {
        const char* keys;
        float distance;
    } cases[] = {{"\rSITE7\r", 7},
                 {"\rSite7\r", 7},
                 {"\rBOTH\r", 1},
                 {"\rboth\r", 2},
                 // No exact match: the first of the matching names in byte order.
                 {"\rBoTh\r", 1}};
    for (const auto& c : cases) {
        ProgramState state;
        ASSERT_EQ(codeOf(load(files, c.keys, &state)), 0) << c.keys;
        EXPECT_EQ(state.picks.rows[1].distance, c.distance) << c.keys;
    }
}

TEST(HostFileSystem, ADirectoryOfThatNameIsNeitherReadNorReplaced) {
    TemporaryDirectory root;
    fs::create_directory(root.path() / "DIR.PTF");
    HostFileSystem files({}, root.path());
    // To a load the directory counts as no file at all, 53, while a save meets a name already
    // taken and gives 67.
    EXPECT_EQ(codeOf(load(files, "\rDIR\r")), 53);
    EXPECT_EQ(codeOf(save(files, "\rdir\r")), 67);
    EXPECT_FALSE(files.isOpen());
    EXPECT_EQ(listing(root.path()), std::vector<std::string>{"DIR.PTF"});
}

TEST(HostFileSystem, ASaveReplacesTheFileAndLeavesNoTemporaryFile) {
    TemporaryDirectory root;
    writeBytes(root.path() / "site.ptf", sitePicks);
    // A mode with group read and nothing for others, set explicitly so that the umask has no part
    // in it.
    fs::permissions(root.path() / "site.ptf",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    HostFileSystem files({}, root.path());
    ASSERT_EQ(codeOf(save(files, "\rSITE\r", 2)), 0);
    // The file keeps its own spelling although SITE was typed.
    EXPECT_EQ(listing(root.path()), std::vector<std::string>{"site.ptf"});
    EXPECT_EQ(readBytes(root.path() / "site.ptf"), "1,0,0\r\n2,0,0\r\n\x1a");
    // The new content must take over the old file's mode and not the default mode of a newly
    // created file.
    EXPECT_EQ(fs::status(root.path() / "site.ptf").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // With no file to match, the name is used as typed plus .PTF. No picks still give a file,
    // holding the end mark alone.
    ASSERT_EQ(codeOf(save(files, "\rnew\r", 0)), 0);
    EXPECT_EQ(listing(root.path()), (std::vector<std::string>{"new.PTF", "site.ptf"}));
    EXPECT_EQ(readBytes(root.path() / "new.PTF"), "\x1a");
    EXPECT_FALSE(files.isOpen());
}

// Lets this process write files no longer than `bytes`; a longer write fails with EFBIG.
class FileSizeLimit {
  public:
    // The limit holds for the whole process, including a log the test output may be sent to, so an
    // object of this class should live just for the one save.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. It has to be ignored before the limit is lowered,
        // so that the write returns an error instead.
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit changes. A process without privilege may raise it again up to the
        // hard limit, but could not undo a lowered hard limit.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first and the handler second, so no write meets the low limit with the
    // signal's old action in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

  private:
    // The values found at construction, put back by the destructor.
    rlimit saved_{};
    sighandler_t previousHandler_;
};

TEST(HostFileSystem, AFailedSaveLeavesTheOldFileUnchangedAndNoTemporaryFile) {
    TemporaryDirectory root;
    writeBytes(root.path() / "SITE.PTF", sitePicks);
    HostFileSystem files({}, root.path());
    // Declared outside the block so that the result outlives the limit, and the expectations run
    // without it.
    StepEnd end;
    {
        const FileSizeLimit limit(10);
        // Five rows of 7 bytes and the end mark make 36 bytes, well over the limit of 10.
        end = save(files, "\rSITE\r", 5);
    }
    EXPECT_EQ(codeOf(end), 72);  // EFBIG: a fault the recovery calls a media error
    EXPECT_FALSE(files.isOpen());
    EXPECT_EQ(listing(root.path()), std::vector<std::string>{"SITE.PTF"});
    EXPECT_EQ(readBytes(root.path() / "SITE.PTF"), sitePicks);
}

TEST(HostFileSystem, BothWaysOfWritingReplaceTheFileWholeOrLeaveTheOldOneAndNothingElse) {
    // Two rows make 15 bytes: they fit without a limit and fail with one of 10, where the old
    // content is the expected result.
    const struct {
        rlim_t sizeLimit;  // 0: none
        int code;
        const std::string result;
    } cases[] = {{0, 0, "1,0,0\r\n2,0,0\r\n\x1a"}, {10, 72, sitePicks}};
    // Both ways of making the temporary file are tried with the same cases, so their results must
    // not differ.
    for (bool named : {false, true}) {
        for (const auto& c : cases) {
            const std::string what =
                std::string(named ? "named" : "unnamed") + ", limit " + std::to_string(c.sizeLimit);
            TemporaryDirectory root;
            writeBytes(root.path() / "SITE.PTF", sitePicks);
            HostFileSystem files({}, root.path());
            if (named) files.useNamedTemporaryFiles();
            StepEnd end;
            {
                // The optional puts a limit in force only for the cases that have one, and its
                // destructor lifts it at the end of the block, before the files are examined.
                std::optional<FileSizeLimit> limit;
                if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
                end = save(files, "\rSITE\r", 2);
            }
            EXPECT_EQ(codeOf(end), c.code) << what;
            EXPECT_EQ(listing(root.path()), std::vector<std::string>{"SITE.PTF"}) << what;
            EXPECT_EQ(readBytes(root.path() / "SITE.PTF"), c.result) << what;
        }
    }
}

TEST(HostFileSystem, WriteProtectionGivesCodeSeventy) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TemporaryDirectory root;
    fs::create_directory(root.path() / "locked");
    fs::create_directory(root.path() / "open");
    writeBytes(root.path() / "locked" / "SITE.PTF", sitePicks);
    writeBytes(root.path() / "open" / "SITE.PTF", sitePicks);
    // Without write permission on the directory no new file can be created in it.
    fs::permissions(root.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Here the directory may be written and the file may not. Replacing a file by a rename needs
    // permission on the directory alone, so the save must respect the file's own protection
    // separately.
    fs::permissions(root.path() / "open" / "SITE.PTF", fs::perms::owner_read);
    HostFileSystem files({{'L', "locked"}, {'O', "open"}}, root.path());
    EXPECT_EQ(codeOf(save(files, "L\rSITE\r")), 70);
    EXPECT_EQ(codeOf(save(files, "O\rSITE\r")), 70);
    // Write permission is needed again before the directory's contents can be deleted.
    fs::permissions(root.path() / "locked", fs::perms::owner_all);
    EXPECT_EQ(readBytes(root.path() / "locked" / "SITE.PTF"), sitePicks);
    EXPECT_EQ(readBytes(root.path() / "open" / "SITE.PTF"), sitePicks);
    // Two directories and two files, so neither refused save left a temporary file.
    EXPECT_EQ(listing(root.path()).size(), 4u);
}

// Runs `action` in a child process that permissions bind (as "nobody" when the tests run as
// the superuser, who may read anything) and expects the child to end with `status`.
template <typename Action>
void expectStatusWithoutPrivilege(Action action, int status, const std::string& what) {
    // The privileges are dropped in the child, so the later tests keep theirs. The groups go
    // before the user, because after setuid the process may no longer change them. Status 255
    // reports a failed drop. _exit skips the exit handlers and static destructors that belong to
    // the parent, and the codes fit the 8 bits of an exit status.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(255);
            ::_exit(action());
        },
        ::testing::ExitedWithCode(status), "")
        << what;
}

TEST(HostFileSystem, AFileOrADriveThatMayNotBeReadGivesCodeSeventy) {
    TemporaryDirectory root;
    // The child may run as another user, who must be able to pass through the root directory.
    // Otherwise the refusal could come from there and not from the entry under test.
    fs::permissions(root.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::create_directory(root.path() / "locked");
    writeBytes(root.path() / "locked" / "SITE.PTF", sitePicks);
    writeBytes(root.path() / "SITE.PTF", sitePicks);
    writeBytes(root.path() / "OPEN.PTF", sitePicks);
    // The control case: this file must load with code 0, which shows that the two refusals come
    // from the permissions of SITE.PTF and of the drive.
    fs::permissions(root.path() / "OPEN.PTF",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(root.path() / "SITE.PTF", fs::perms::none);
    // Locked last, after its file has been written, since a process without privilege could not
    // create the file afterwards.
    fs::permissions(root.path() / "locked", fs::perms::none);
    HostFileSystem files({{'L', "locked"}}, root.path());
    const struct {
        const char* keys;
        int code;
    } cases[] = {{"\rSITE\r", 70}, {"L\rSITE\r", 70}, {"\rOPEN\r", 0}};
    for (const auto& c : cases)
        expectStatusWithoutPrivilege([&] { return codeOf(load(files, c.keys)); }, c.code, c.keys);
    // Given back so that an ordinary user can empty and delete the directory.
    fs::permissions(root.path() / "locked", fs::perms::owner_all);
}

TEST(HostFileErrors, HostFailuresMapToTheDiskErrorCodes) {
    // The same errno can mean different things by stage. ENOENT is a missing file when opening but
    // a drive not ready when looking for its directory, and ENOSPC has one code for creating and
    // another for writing. EROFS is write protection when creating a file and a media error once
    // writing has begun.
    const struct {
        int error;
        HostStage stage;
        ErrorCode code;
    } cases[] = {
        {ENOENT, HostStage::opening, ErrorCode::fileNotFound},
        {ENOENT, HostStage::directory, ErrorCode::driveNotReady},
        {ENOTDIR, HostStage::directory, ErrorCode::driveNotReady},
        {EROFS, HostStage::creating, ErrorCode::writeProtected},
        {EACCES, HostStage::creating, ErrorCode::writeProtected},
        {EPERM, HostStage::creating, ErrorCode::writeProtected},
        {ENOSPC, HostStage::creating, ErrorCode::badFileSpecOrFullDisk},
        {EDQUOT, HostStage::creating, ErrorCode::badFileSpecOrFullDisk},
        {ENOSPC, HostStage::writing, ErrorCode::diskFull},
        {EDQUOT, HostStage::writing, ErrorCode::diskFull},
        {ENAMETOOLONG, HostStage::opening, ErrorCode::badFileNumber},
        {ENAMETOOLONG, HostStage::creating, ErrorCode::badFileNumber},
        {EIO, HostStage::reading, ErrorCode::diskMediaError},
        {EIO, HostStage::writing, ErrorCode::diskMediaError},
        {EACCES, HostStage::opening, ErrorCode::writeProtected},
        {EPERM, HostStage::opening, ErrorCode::writeProtected},
        {EACCES, HostStage::directory, ErrorCode::writeProtected},
        {EFBIG, HostStage::writing, ErrorCode::diskMediaError},
        {EROFS, HostStage::writing, ErrorCode::diskMediaError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostErrorCode(c.error, c.stage), c.code)
            << "errno " << c.error << " stage " << static_cast<int>(c.stage);
}

}  // namespace
}  // namespace quentaro::testing
