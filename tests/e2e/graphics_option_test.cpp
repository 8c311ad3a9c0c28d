// The program itself on a pseudo-terminal that plays a terminal answering the image probe:
// `--graphics` reaches the front end, the probe's replies never reach the dialogue, and keys
// typed together with them do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "term/pseudo_terminal.h"

namespace quentaro::testing {
namespace {

// Plays whole sessions as lists of steps, each a text to wait for in the output and the keys to
// send once it has appeared. runProgram starts the binary with the chosen graphics mode and
// returns the output, the exit code and where each step's text was found. The tests then require
// exit code 0 and each step seen, and use the positions or a search of the output to check which
// escape sequences were sent and when.
const std::string binary = QUENTARO_BINARY;

// The request for device attributes, which nearly all terminals answer; a step that waits for it
// can send its replies in one go.
constexpr std::string_view probeEnd = "\x1b[c";
// Three replies in a row: graphics accepted, a character cell 16 pixels high and 8 wide, and the
// device attributes.
const std::string kittyAnswers = "\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;22c";
constexpr std::string_view startQuestion = "(Y/N)?";
constexpr std::string_view menuItem = "(G)eophone spacing";
constexpr std::string_view exitQuestion = "Exit program (Y/N)?";
constexpr std::string_view kittyPicture = "\x1b_Ga=T,";
constexpr std::string_view kittyDelete = "\x1b_Ga=d,";
// Velocities 1 and 2, thicknesses 10, then the display.
const std::string keysToTheDisplay = "v1\r2\r\r\rt10\r\r\r\r\r\rd";

// The program with `graphics` in an environment of its own: no TMUX, a UTF-8 locale.
PtyRun runProgram(const std::string& graphics, const std::vector<PtyStep>& steps) {
    return runOnPseudoTerminal(
        [&] {
            const std::string home = std::filesystem::temp_directory_path().string();
            // Kept in a named string because the array below holds only its pointer, which must
            // stay valid until execve.
            const std::string homeVariable = "HOME=" + home;
            const char* const arguments[] = {binary.c_str(), "--graphics", graphics.c_str(),
                                             nullptr};
            // execve replaces the whole environment with this list, so nothing from the test's own
            // shell, TMUX included, gets through.
            const char* const environment[] = {"PATH=/usr/bin:/bin", homeVariable.c_str(),
                                               "TERM=xterm", "LC_ALL=C.UTF-8", nullptr};
            if (::chdir(home.c_str()) != 0) return 126;
            ::execve(binary.c_str(), const_cast<char* const*>(arguments),
                     const_cast<char* const*>(environment));
            // Reached only if execve failed, since on success it does not return; neither 126 nor
            // 127 can pass for the expected 0.
            return 127;
        },
        steps);
}

TEST(GraphicsOption, AKeyTypedWithTheProbesRepliesOpensTheMenu) {
    // The n is sent in the same write as the replies and no step waits for the start question. If
    // the probe swallowed the key, the menu would never come.
    const PtyRun run = runProgram("auto", {{std::string(probeEnd), kittyAnswers + "n"},
                                           {std::string(menuItem), "q"},
                                           {std::string(exitQuestion), "y"}});
    EXPECT_EQ(run.exitCode, 0) << visible(run.output);
    for (const PtyStepSeen& step : run.steps) EXPECT_TRUE(step.seen) << visible(run.output);
}

TEST(GraphicsOption, AForcedKittyDisplayIsAPictureDeletedWhenTheMenuComesBack) {
    // Only the device attributes are answered, without a graphics reply, so the picture depends on
    // the forced mode. The step with no keys lets the script go on to wait for the picture before
    // x closes the display.
    const PtyRun run = runProgram("kitty", {{std::string(probeEnd), "\x1b[?62;22c"},
                                            {std::string(startQuestion), "n"},
                                            {std::string(menuItem), keysToTheDisplay},
                                            {"** Hit any key to return to menu **", ""},
                                            {std::string(kittyPicture), "x"},
                                            {std::string(menuItem), "q"},
                                            {std::string(exitQuestion), "y"}});
    EXPECT_EQ(run.exitCode, 0) << visible(run.output);
    for (const PtyStepSeen& step : run.steps) EXPECT_TRUE(step.seen) << visible(run.output);
    const std::size_t picture = run.steps[4].at;
    // The search starts at the picture, so a delete sent earlier does not count.
    const std::size_t deleted = run.output.find(kittyDelete, picture);
    EXPECT_NE(deleted, std::string::npos) << visible(run.output.substr(picture, 200));
    EXPECT_LT(deleted, run.steps[5].at) << "the menu must come back without the picture";
}

TEST(GraphicsOption, CellsAskTheTerminalNothing) {
    const PtyRun run = runProgram("cells", {{std::string(startQuestion), "n"},
                                            {std::string(menuItem), keysToTheDisplay},
                                            {"** Hit any key to return to menu **", "x"},
                                            {std::string(menuItem), "q"},
                                            {std::string(exitQuestion), "y"}});
    EXPECT_EQ(run.exitCode, 0) << visible(run.output);
    for (const PtyStepSeen& step : run.steps) EXPECT_TRUE(step.seen) << visible(run.output);
    // Neither the terminal version query nor a graphics command of any kind may appear in the
    // whole session.
    EXPECT_EQ(run.output.find("\x1b[>q"), std::string::npos);
    EXPECT_EQ(run.output.find("\x1b_G"), std::string::npos);
}

}  // namespace
}  // namespace quentaro::testing
