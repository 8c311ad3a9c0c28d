// The one writer of whole files: what a replaced file keeps, links, names as long as a
// directory takes, and a write stopped by a signal just before the new file takes its place.
#include "host/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/temporary_file_name.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

namespace fs = std::filesystem;

// Writes in place, without the code under test. The stream is a temporary, so the file is flushed
// and closed when the statement ends.
void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Looks at the name itself and doesn't follow a link. The result includes the file type bits,
// which callers mask off, and is 0 when the name can't be examined.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return 0;
    return status.st_mode;
}

// Takes a file through open, write and commit, and returns the first failure, or nothing when the
// new file is in place.
std::optional<WriteFailure> writeThrough(const fs::path& path, const std::string& bytes,
                                         bool named) {
    AtomicFile file;
    // Chosen before open, so both ways of making the temporary file can go through the same
    // checks.
    if (named) file.useNamedTemporaryFile();
    if (auto failure = file.open(path)) return failure;
    if (auto failure = file.write(bytes)) return failure;
    return file.commit();
}

// Sets the umask for one scope. The mask belongs to the whole process, so the destructor puts it
// back even when a failed assertion leaves the test early.
class UmaskOf {
  public:
    // umask returns the mask it replaces, which is the only value needed to restore it.
    explicit UmaskOf(mode_t mask) : saved_(::umask(mask)) {}
    ~UmaskOf() { ::umask(saved_); }

  private:
    mode_t saved_;
};

TEST(AtomicFile, AReplacedFileKeepsItsPermissionBitsButNeverTheSpecialOnes) {
    // With this mask a new file gets 0666 less 027, which is 0640, the first case below.
    const UmaskOf mask(027);
    // The mask must not touch a replaced file's bits: 06777 becomes 0777, where applying 027 would
    // give 0750. The set-user, set-group and sticky bits go, so 04711 becomes 0711 and 01755
    // becomes 0755.
    const struct {
        mode_t before;  // 0: no file yet
        mode_t after;
    } cases[] = {
        {0, 0640}, {06777, 0777}, {01755, 0755}, {0640, 0640}, {0600, 0600}, {04711, 0711},
    };
    for (bool named : {false, true}) {
        for (const auto& c : cases) {
            const TemporaryDirectory root;
            const fs::path path = root.path() / "m.toml";
            if (c.before != 0) {
                put(path, "old");
                // put creates the file under the umask, so the exact bits, special ones included,
                // have to be set afterwards.
                ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
            }
            ASSERT_FALSE(writeThrough(path, "new", named)) << std::oct << c.before;
            // Masking with 07777 drops the file type but keeps the special bits, so one that
            // survived would fail the comparison.
            EXPECT_EQ(modeOf(path) & 07777, c.after) << std::oct << c.before << " named " << named;
            EXPECT_EQ(fileText(path), "new");
            // The name stands alone in the directory, so no temporary file was left beside it.
            EXPECT_EQ(listing(root.path()), std::vector<std::string>{"m.toml"});
        }
    }
}

// Writes through a chain of two links, chain.sgt to out.sgt to the real file in another directory.
// Renaming onto the given name would replace a link and leave the real file old.
TEST(AtomicFile, ASymbolicLinkStaysAndTheFileItNamesIsReplacedInItsOwnDirectory) {
    for (bool named : {false, true}) {
        const TemporaryDirectory root;
        fs::create_directory(root.path() / "data");
        fs::create_directory(root.path() / "links");
        put(root.path() / "data" / "real.sgt", "old");
        // A relative target counts from the directory of the link, hence the step up out of links.
        fs::create_symlink("../data/real.sgt", root.path() / "links" / "out.sgt");
        fs::create_symlink("out.sgt", root.path() / "links" / "chain.sgt");
        ASSERT_FALSE(writeThrough(root.path() / "links" / "chain.sgt", "new", named));
        EXPECT_TRUE(fs::is_symlink(root.path() / "links" / "chain.sgt"));
        EXPECT_TRUE(fs::is_symlink(root.path() / "links" / "out.sgt"));
        EXPECT_EQ(fileText(root.path() / "data" / "real.sgt"), "new");
        // Both directories are listed, as a leftover could lie beside the real file or beside the
        // links.
        EXPECT_EQ(listing(root.path() / "data"), std::vector<std::string>{"real.sgt"});
        EXPECT_EQ(listing(root.path() / "links"),
                  (std::vector<std::string>{"chain.sgt", "out.sgt"}));
    }
}

TEST(AtomicFile, ANameThatLeadsToNoRegularFileIsRefusedAndNothingWritten) {
    const TemporaryDirectory root;
    fs::create_directory(root.path() / "folder");
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so a writer
    // that didn't refuse it first could hang the test.
    ASSERT_EQ(::mkfifo((root.path() / "fifo").c_str(), 0600), 0);
    // A link to nothing is refused as well: its target must not be created, which the listing at
    // the end would show.
    fs::create_symlink("missing.toml", root.path() / "dangling.toml");
    fs::create_symlink("folder", root.path() / "to-folder.toml");
    fs::create_symlink("fifo", root.path() / "to-fifo.toml");
    fs::create_symlink("/dev/null", root.path() / "to-device.toml");
    const std::vector<std::string> before = listing(root.path());
    for (const char* name :
         {"dangling.toml", "to-folder.toml", "to-fifo.toml", "to-device.toml", "fifo", "folder"}) {
        const auto failure = writeFileAtomically(root.path() / name, "new");
        ASSERT_TRUE(failure) << name;
        EXPECT_EQ(reasonOf(*failure), "not a regular file") << name;
    }
    // Nothing was added or removed by any of the six attempts.
    EXPECT_EQ(listing(root.path()), before);
    EXPECT_TRUE(fs::is_fifo(root.path() / "fifo"));
    EXPECT_TRUE(fs::is_empty(root.path() / "folder"));
}

TEST(AtomicFile, EveryNameADirectoryTakesCanBeWritten) {
    for (bool named : {false, true}) {
        // Runs up to the longest name allowed, where adding anything to the name to make a
        // temporary one would exceed the limit.
        for (std::size_t length = 248; length <= longestFileName; ++length) {
            const TemporaryDirectory root;
            // The ending takes 5 characters, so the whole name has exactly the wanted length.
            const std::string name = std::string(length - 5, 'x') + ".toml";
            put(root.path() / name, "old");
            const auto failure = writeThrough(root.path() / name, "new", named);
            EXPECT_FALSE(failure) << length << ": " << (failure ? reasonOf(*failure) : "");
            EXPECT_EQ(listing(root.path()), std::vector<std::string>{name}) << length;
            EXPECT_EQ(fileText(root.path() / name), "new") << length;
            // Its temporary name fits and is known as one, so a stale one would be removed.
            const std::string temporary = temporaryFileName(name, 123456789, 4000000000u);
            EXPECT_LE(temporary.size(), longestFileName) << length;
            // The process number must be readable from the name again, even when the name had to
            // be fitted to the limit.
            EXPECT_EQ(temporaryFileOwner(temporary), 123456789) << length;
        }
    }
}

// Forks a child that stops itself just before placing the new file, looks at the directory, ends
// the child with SIGTERM and looks again. The pipe replaces any waiting by time.
TEST(AtomicFile, AStopSignalJustBeforeThePlacingLeavesOnlyTheOldFile) {
    for (const char* name : {"OUT.PTF", "out.sgt", "m.toml", "plot-001.png"}) {
        for (bool named : {false, true}) {
            const TemporaryDirectory root;
            put(root.path() / name, "old");
            int toParent[2];
            ASSERT_EQ(::pipe(toParent), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(toParent[0]);
                AtomicFile file;
                if (named) file.useNamedTemporaryFile();
                // Runs inside commit, when the new file is written but not yet placed: one byte
                // tells the parent so, then the child waits.
                file.holdBeforePlacing([&] {
                    const char held = 'H';
                    static_cast<void>(::write(toParent[1], &held, 1));
                    // pause returns after a handled signal, so the loop keeps the child from going
                    // on to place the file.
                    for (;;) ::pause();
                });
                // A failed step skips the commit and falls to the exit below, which the parent
                // sees as a pipe closed without a byte.
                if (!file.open(root.path() / name) && !file.write("new")) file.commit();
                ::_exit(3);
            }
            ::close(toParent[1]);
            char report = 0;
            // Blocks until the child is held. The parent has closed its own writing end, so a
            // child that exits early gives 0 here and not an endless wait.
            ASSERT_EQ(::read(toParent[0], &report, 1), 1) << name;
            ::close(toParent[0]);
            // Held: the new file complete under its temporary name, beside the old one.
            EXPECT_EQ(listing(root.path()),
                      (std::vector<std::string>{temporaryFileName(name, child, 1), name}))
                << name << " named " << named;
            ::kill(child, SIGTERM);
            int status = 0;
            // The child must be gone before the directory is listed again, or its cleaning up
            // could still be under way.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // Removing the temporary file must not turn the signal into a normal exit: the child
            // still has to die of SIGTERM.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << name;
            EXPECT_EQ(listing(root.path()), std::vector<std::string>{name}) << name;
            EXPECT_EQ(fileText(root.path() / name), "old") << name;
        }
    }
}

TEST(AtomicFile, CreatingOnlyNeverReplacesAFileThatIsThere) {
    const TemporaryDirectory root;
    put(root.path() / "plot-001.png", "theirs");
    AtomicFile file;
    // Opening and writing succeed although the name is taken; the clash is reported by commit.
    ASSERT_FALSE(file.open(root.path() / "plot-001.png", Placing::createOnly));
    ASSERT_FALSE(file.write("ours"));
    const auto failure = file.commit();
    ASSERT_TRUE(failure);
    // The caller gets the system's own error number and can tell a taken name from other failures.
    EXPECT_EQ(failure->error, EEXIST);
    EXPECT_EQ(fileText(root.path() / "plot-001.png"), "theirs");
    // Checked while the AtomicFile still exists, so the directory is already tidy before its
    // destructor runs.
    EXPECT_EQ(listing(root.path()), std::vector<std::string>{"plot-001.png"});
}

}  // namespace
}  // namespace quentaro::testing
