// Picks named on the command line: the table they give is the one the load step gives for the
// same file, the dialogues stay as they are, and a file that cannot be read ends the program
// before any screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/program_run.h"
#include "pickfile/host_file_system.h"
#include "support/scenario.h"
#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

const std::filesystem::path pickFiles = std::filesystem::path(QUENTARO_TEST_DATA) / "pickfile";
// The two kinds of file differ in what is left to choose: a .PTF file has its two shots already,
// while an .sgt file may hold more, so the shot and geophone options apply to .sgt files alone.
const std::filesystem::path sgtFiles = std::filesystem::path(QUENTARO_TEST_DATA) / "sgt";

// Rows the program holds before the file comes: a load leaves those after the file's rows.
PickTable earlierPicks() {
    PickTable picks;
    // Rows count from 1, as in the program's table, and row 0 keeps its default. The thousands
    // tell the column and the rest the row, so row 7 holds 1007, 2007 and 3007, and a value that
    // lands in the wrong place shows at once.
    for (std::size_t row = 1; row <= 24; ++row) {
        picks.rows[row].distance = 1000.0f + static_cast<float>(row);
        picks.rows[row].forwardTime = 2000.0f + static_cast<float>(row);
        picks.rows[row].reverseTime = 3000.0f + static_cast<float>(row);
    }
    // With all 24 rows counted as filled, a file of fewer rows must lower the count while the old
    // values below its rows stay.
    picks.pickCount = 24;
    return picks;
}

void expectSameTable(const PickTable& got, const PickTable& wanted, const std::string& what) {
    EXPECT_EQ(got.pickCount, wanted.pickCount) << what;
    // All 24 rows are compared, not just the first pickCount, because the rows a load leaves alone
    // must agree too. The comparison is exact, as both ways must read the same number from the
    // same text.
    for (std::size_t row = 1; row <= 24; ++row) {
        EXPECT_EQ(got.rows[row].distance, wanted.rows[row].distance) << what << " row " << row;
        EXPECT_EQ(got.rows[row].forwardTime, wanted.rows[row].forwardTime)
            << what << " row " << row;
        EXPECT_EQ(got.rows[row].reverseTime, wanted.rows[row].reverseTime)
            << what << " row " << row;
    }
}

TEST(StartPicks, APickFileGivesTheTableTheLoadStepGives) {
    for (const char* name : {"NUMBERS", "LINES30", "EMPTY", "EOFONLY", "BOM", "NOCOMMAS", "TABS",
                             "FILLER", "NOCRLF"}) {
        // The load step, on the start screen of a run that holds earlier picks.
        HostFileSystem files({}, pickFiles);
        // The keys answer the start screen in turn: y to compare arrival times, y to read them
        // from disk, Enter alone at the drive question, then the file's name. The name is typed
        // without its ending, whereas the option below gets the whole path with .PTF.
        testing::Scenario loaded(std::string("yy\r") + name + "\r", &files);
        // The earlier picks go in before run(), since the load happens within it.
        loaded.state().picks = earlierPicks();
        loaded.run();
        // This question comes once the load is through. Without the check, a load that never took
        // place would leave the earlier picks in the table and the comparison would say nothing
        // about the file.
        ASSERT_NE(loaded.screen().find("Are all arrival times input correctly"), std::string::npos)
            << name << "\n"
            << loaded.screen();
        Options options;
        options.picksFile = (pickFiles / (std::string(name) + ".PTF")).string();
        std::ostringstream notes;
        const std::optional<PickTable> read = readStartPicks(options, notes);
        ASSERT_TRUE(read.has_value()) << name;
        // readStartPicks gives only what the file holds; takeLoadedPicks lays it over a table.
        // Both sides must start from the same earlier rows, or those after the file's rows would
        // differ.
        PickTable taken = earlierPicks();
        takeLoadedPicks(taken, *read);
        expectSameTable(taken, loaded.state().picks, name);
    }
}

TEST(StartPicks, NoOptionReadsNothing) {
    std::ostringstream notes;
    // An empty optional stands for no file named, which is no error, so nothing is noted either.
    EXPECT_FALSE(readStartPicks(Options{}, notes).has_value());
    EXPECT_EQ(notes.str(), "");
}

TEST(StartPicks, TheShotOptionsChooseTheProfileOfAnSgtFile) {
    const ParsedOptions parsed =
        parseOptions({"--picks", (sgtFiles / "off_end_shots.sgt").string(), "--forward-shot", "25",
                      "--reverse-shot=55", "--geophones", "30:50"});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream notes;
    // If nothing was read, value() throws and the test fails here, before a table is looked at.
    const PickTable picks = readStartPicks(parsed.options, notes).value();
    // The shots at 25 m and 55 m, the geophones at 30 to 50 m: 5, 15 and 25 m from the first.
    ASSERT_EQ(picks.pickCount, 3) << notes.str();
    const float distances[] = {5.0f, 15.0f, 25.0f};
    // Forward times follow 1 + 0.5 per metre from the shot at 25 m: 5 m gives 3.5 and 25 m gives
    // 13.5. Reverse times are 0.5 per metre from the shot at 55 m: the geophone at 30 m is 25 m
    // away and gives 12.5. The two differ in every row, so swapped shots would show.
    const float forward[] = {3.5f, 8.5f, 13.5f};
    const float reverse[] = {12.5f, 7.5f, 2.5f};
    for (std::size_t row = 1; row <= 3; ++row) {
        EXPECT_FLOAT_EQ(picks.rows[row].distance, distances[row - 1]) << row;
        EXPECT_NEAR(picks.rows[row].forwardTime, forward[row - 1], 1e-3) << row;
        EXPECT_NEAR(picks.rows[row].reverseTime, reverse[row - 1], 1e-3) << row;
    }
    EXPECT_NE(notes.str().find("forward shot: x = 25 m"), std::string::npos) << notes.str();
}

TEST(StartPicks, TheOptionsAreReadAndTheShotOptionsNeedAPickFile) {
    // The cases mix "--option value" with "--option=value". A value may start with a minus, as the
    // position -5 does, and must not be taken for another option.
    const struct {
        std::vector<std::string> arguments;
        const char* error;  // "" when the command line is understood
    } cases[] = {
        {{"--picks", "line.sgt"}, ""},
        {{"--picks=line.sgt", "--forward-shot", "-5", "--geophones", "0:115"}, ""},
        {{"--model", "m.toml", "--picks", "A.PTF"}, ""},
        {{"--picks"}, "option '--picks' requires an argument"},
        {{"--reverse-shot", "120"},
         "--forward-shot, --reverse-shot and --geophones choose the shots of a --picks file"},
        {{"--picks", "line.sgt", "--geophones", "24"},
         "--geophones takes FROM:TO, two positions in metres, not '24'"},
        {{"--picks", "line.sgt", "--forward-shot", "west"},
         "--forward-shot takes a position in metres, not 'west'"},
    };
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& word : c.arguments) words += word + " ";
        // The whole message is compared, so any change of its wording has to be made here as well.
        EXPECT_EQ(parseOptions(c.arguments).error, c.error) << words;
    }
}

using ProgramRun = testing::ShellRun;

// The program in `folder` with its standard output and standard error apart.
ProgramRun runProgramIn(const std::filesystem::path& folder, const std::string& arguments) {
    // The quotes keep a program path with spaces in one piece. The arguments go to the shell as
    // they are, which splits them into words, so a caller quotes what must stay together.
    return testing::runShellIn(folder, "'" + std::string(QUENTARO_BINARY) + "' " + arguments);
}

TEST(StartPicks, AFileThatCannotBeReadEndsTheRunBeforeAnyScreen) {
    testing::TemporaryDirectory folder;
    // This one key would answer the first question and bring up the next screen, so empty output
    // means that the run ended before the dialogue began.
    std::ofstream(folder.path() / "keys") << "n";
    // The row is a full one of three numbers, so the refusal of this file comes from its name and
    // not from its content or absence.
    std::ofstream(folder.path() / "picks.txt") << "10,5,3\r\n";
    const std::string shortRow = (pickFiles / "SHORTROW.PTF").string();
    const std::string offEnd = (sgtFiles / "off_end_shots.sgt").string();
    const struct {
        std::string arguments;
        std::string error;
    } cases[] = {
        {"--picks MISSING.PTF", "quentaro: MISSING.PTF: cannot read: No such file or directory\n"},
        {"--picks " + shortRow,
         "quentaro: " + shortRow +
             " line 2: expected 3 numbers (distance, forward time, reverse time), found fewer "
             "before the end of the file\n"},
        {"--picks picks.txt",
         "quentaro: picks.txt: not a file of picks: the name ends neither in .sgt nor in .PTF\n"},
        {"--picks " + shortRow + " --reverse-shot 10",
         "quentaro: " + shortRow +
             ": --forward-shot, --reverse-shot and --geophones choose among the shots of an .sgt "
             "file; a pick file has its two\n"},
        {"--picks " + offEnd + " --forward-shot 7",
         "quentaro: " + offEnd + ": --forward-shot: no shot stands at x = 7 m"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgramIn(folder.path(), "--keys keys " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.output, "") << c.arguments << ": no screen may be printed";
        // Only the start of the error text is compared, because more may follow the expected part,
        // as it may for the shot that is not found, whose text here ends without a line break.
        EXPECT_EQ(run.errors.substr(0, c.error.size()), c.error) << c.arguments;
    }
}

// With the picks in the table the first screen is the start screen as always, and its answers
// lead where they always lead.
TEST(StartPicks, TheDialoguesStayAsTheyAre) {
    testing::TemporaryDirectory folder;
    const std::string picks = "--picks '" + (pickFiles / "NUMBERS.PTF").string() + "'";
    // Each case plays a few keys and then looks for the question they lead to. Thus "yy" must
    // still ask for the disk drive and "yn" must still offer typing by hand, although the picks
    // are already read.
    const struct {
        const char* keys;
        const char* shown;
    } cases[] = {
        {"", "Would you like to input arrival times to compare with your model (Y/N)?"},
        {"y", "Input from disk file (Y/N)?"},
        {"yy", "Input disk drive for data"},
        {"yn", "** Input  F  when finished **"},
        {"n", "(G)eophone spacing"},
    };
    for (const auto& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the keys are on
        // disk before the program starts. Each case replaces the keys of the one before.
        std::ofstream(folder.path() / "keys", std::ios::trunc) << c.keys;
        const ProgramRun run = runProgramIn(folder.path(), "--keys keys " + picks);
        EXPECT_EQ(run.status, 0) << c.keys << run.errors;
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << c.keys << "\n" << run.output;
    }
}

}  // namespace
}  // namespace quentaro
