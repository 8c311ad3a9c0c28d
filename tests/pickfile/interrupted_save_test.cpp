// Saves cut short: by a stop signal while the new file is complete and named beside the old one,
// by a failure part way, and by kill -9 at random moments of the real program. Each leaves the
// old file or the new one, whole, and no temporary file that a later save would not remove.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/temporary_file_name.h"
#include "pickfile/host_file_system.h"
#include "pickfile/pick_file_rig.h"
#include "pickfile/pick_file_steps.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

namespace fs = std::filesystem;

const std::string oldPicks = "1,2,3\r\n4,5,6\r\n\x1a";
const std::string newPicks = "1,0,0\r\n2,0,0\r\n\x1a";

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Saves rows 1 and 2 (distances 1 and 2) under SITE on drive A.
StepEnd saveTwoRows(HostFileSystem& files) {
    PickFileRig rig("\rSITE\r", &files);
    rig.state().picks.rows[1].distance = 1.0f;
    rig.state().picks.rows[2].distance = 2.0f;
    rig.state().picks.pickCount = 2;
    return rig.run(savePickFile);
}

enum class Temporary { unnamed, named };

void chooseTemporary(HostFileSystem& files, Temporary temporary) {
    if (temporary == Temporary::named) files.useNamedTemporaryFiles();
}

const char* nameOf(Temporary temporary) {
    return temporary == Temporary::named ? "named" : "unnamed";
}

int earlierHandlerPipe = -1;

// A handler that was there before the save (as the terminal's emergency restore is): it tells the
// parent it ran, then lets the signal end the process.
void earlierHandler(int signal) {
    const char ran = 'E';
    static_cast<void>(::write(earlierHandlerPipe, &ran, 1));
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

TEST(InterruptedSave, SigtermBetweenWritingAndRenamingLeavesOnlyTheOldFile) {
    for (Temporary temporary : {Temporary::unnamed, Temporary::named}) {
        for (bool withEarlierHandler : {false, true}) {
            const std::string what = std::string(nameOf(temporary)) +
                                     (withEarlierHandler ? ", earlier handler" : ", no handler");
            TemporaryDirectory root;
            writeBytes(root.path() / "SITE.PTF", oldPicks);
            int toParent[2];
            ASSERT_EQ(::pipe(toParent), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(toParent[0]);
                if (withEarlierHandler) {
                    earlierHandlerPipe = toParent[1];
                    ::signal(SIGTERM, earlierHandler);
                }
                HostFileSystem files({}, root.path());
                chooseTemporary(files, temporary);
                files.holdBeforeRename([&] {
                    const char held = 'H';
                    static_cast<void>(::write(toParent[1], &held, 1));
                    for (;;) ::pause();
                });
                saveTwoRows(files);
                ::_exit(3);
            }
            ::close(toParent[1]);
            char report = 0;
            ASSERT_EQ(::read(toParent[0], &report, 1), 1) << what;
            ASSERT_EQ(report, 'H') << what;
            // Held: the new file complete under its temporary name, beside the old one.
            const std::string temporaryName = temporaryFileName("SITE.PTF", child, 1);
            EXPECT_EQ(listing(root.path()), (std::vector<std::string>{temporaryName, "SITE.PTF"}))
                << what;
            EXPECT_EQ(fileText(root.path() / temporaryName), newPicks) << what;

            ::kill(child, SIGTERM);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child) << what;
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << what;
            report = 0;
            const bool reported = ::read(toParent[0], &report, 1) == 1;
            EXPECT_EQ(reported && report == 'E', withEarlierHandler) << what;
            ::close(toParent[0]);
            EXPECT_EQ(listing(root.path()), std::vector<std::string>{"SITE.PTF"}) << what;
            EXPECT_EQ(fileText(root.path() / "SITE.PTF"), oldPicks) << what;
        }
    }
}

pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(InterruptedSave, ASaveRemovesTheTemporaryFilesOfProcessesThatNoLongerRun) {
    TemporaryDirectory root;
    const pid_t ended = endedProcess();
    const std::string stale = temporaryFileName("SITE.PTF", ended, 1);
    const std::string staleOfOther = temporaryFileName("other.ptf", ended, 4);
    const std::string living = temporaryFileName("SITE.PTF", ::getppid(), 1);
    const std::string own = temporaryFileName("SITE.PTF", ::getpid(), 99);
    const std::string notOurs = "." + std::string("notes.txt.") + std::to_string(ended) + "-1.tmp";
    for (const std::string& name : {stale, staleOfOther, living, own, notOurs})
        writeBytes(root.path() / name, "partial");
    fs::create_directory(root.path() / temporaryFileName("DIR.PTF", ended, 1));
    HostFileSystem files({}, root.path());
    ASSERT_TRUE(saveTwoRows(files).completed);
    std::vector<std::string> expected = {living, own, notOurs, "SITE.PTF",
                                         temporaryFileName("DIR.PTF", ended, 1)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing(root.path()), expected);
}

// The keys of `rounds` saves of one row, distance 1, 2, ..., each under SITE on drive A and
// each followed by the way back to the start screen.
std::string savingRounds(int rounds) {
    std::string keys;
    for (int round = 1; round <= rounds; ++round)
        keys += "yn" + std::to_string(round) + "\r5\r30.25\rF\ryy\rSITE\rqn";
    return keys;
}

std::string roundFile(int round) {
    return std::to_string(round) + ",5,30.25\r\n\x1a";
}

pid_t startProgram(const fs::path& directory, const fs::path& keys) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, STDOUT_FILENO);
        if (::chdir(directory.c_str()) != 0) ::_exit(126);
        ::execl(QUENTARO_BINARY, QUENTARO_BINARY, "--keys", keys.c_str(), nullptr);
        ::_exit(127);
    }
    return child;
}

TEST(InterruptedSave, KillNineAtRandomMomentsLeavesAWholeFile) {
    constexpr int rounds = 40;
    constexpr int kills = 40;
    TemporaryDirectory keysDirectory;
    const fs::path keys = keysDirectory.path() / "keys";
    writeBytes(keys, savingRounds(rounds));
    TemporaryDirectory root;
    writeBytes(root.path() / "SITE.PTF", roundFile(0));
    std::set<std::string> wholeFiles;
    for (int round = 0; round <= rounds; ++round) wholeFiles.insert(roundFile(round));

    // How long one whole run takes here, so that the kills fall across all of it.
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(startProgram(root.path(), keys), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_EQ(listing(root.path()), std::vector<std::string>{"SITE.PTF"});

    std::mt19937 random(20261224u);
    std::uniform_int_distribution<long> moment(0, std::max<long>(runTime.count(), 1000));
    int leftByTheKill = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = startProgram(root.path(), keys);
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ASSERT_TRUE(wholeFiles.count(fileText(root.path() / "SITE.PTF")) == 1)
            << "kill " << kill << ": " << fileText(root.path() / "SITE.PTF");
        // A kill between the link that names the complete file and the rename that puts it in
        // place leaves that name; nothing else may stay, and the next save removes it.
        for (const std::string& name : listing(root.path())) {
            if (name == "SITE.PTF") continue;
            const std::optional<long> owner = temporaryFileOwner(name);
            ASSERT_TRUE(owner.has_value()) << "kill " << kill << " left " << name;
            ++leftByTheKill;
        }
    }
    ::waitpid(startProgram(root.path(), keys), &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(listing(root.path()), std::vector<std::string>{"SITE.PTF"})
        << leftByTheKill << " temporary names were seen after kills";
    EXPECT_EQ(fileText(root.path() / "SITE.PTF"), roundFile(rounds));
}

}  // namespace
}  // namespace quentaro::testing
