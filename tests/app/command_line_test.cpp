// The program's command line, run as a user runs it: options, the key-file run and its screen
// dump, and the errors that end it at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "app/options.h"
#include "exchange/model_file.h"
#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using ProgramRun = testing::ShellRun;
constexpr auto runShellCommand = testing::runShell;

// The single quotes let a build path with spaces reach the shell as one word. They also keep
// working when the text sits inside a double-quoted `sh -c` string: the outer shell takes them as
// plain characters and the inner one reads them as quotes.
const std::string quotedBinary = std::string("'") + QUENTARO_BINARY + "'";

// Runs the program with standard input from /dev/null; `errors` folds standard error in.
ProgramRun runProgram(const std::string& arguments, bool errors = false) {
    // Standard input is /dev/null, so the program can't wait for a typed key or find a terminal
    // there. Without `errors`, standard error is dropped, and a comparison with `output` covers
    // standard output alone.
    return runShellCommand(quotedBinary + " " + arguments + " </dev/null" +
                           (errors ? " 2>&1" : " 2>/dev/null"));
}

// Runs the program with standard output to /dev/full; `output` holds standard error.
ProgramRun runProgramIntoFullDevice(const std::string& arguments) {
    // The order of the two redirections matters. `2>&1` first points standard error at the
    // captured output, and only then does standard output move to /dev/full. The other way round,
    // both would go to /dev/full and the message would be lost.
    return runShellCommand(quotedBinary + " " + arguments + " </dev/null 2>&1 >/dev/full");
}

// Writes `keys` to a file in the temporary folder and returns its path, ready to be quoted after
// --keys. The process id keeps test programs that run side by side apart. Within one process
// `name` must be different for key files needed at the same time, because a second call with the
// same name replaces the first file's contents.
std::filesystem::path keyFile(const std::string& name, const std::string& keys) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("quentaro-keys-" + std::to_string(::getpid()) + "-" + name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program under test opens the file. Binary mode keeps each \r and \n as the byte given.
    std::ofstream(path, std::ios::binary) << keys;
    return path;
}

// Rows count from 1, as on the screen. For "a\nb\nc" and row 2, `start` moves to 2, the next break
// is at 3, and one character, "b", is returned without its break. A last line with no break is
// returned whole, because substr cuts the oversized length. `row` must not go more than one past
// the number of breaks: a failed find gives npos, and npos + 1 wraps to 0, which is the first row
// again.
std::string lineOf(const std::string& screen, int row) {
    std::size_t start = 0;
    for (int at = 1; at < row; ++at) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
}

// Calls the parser directly, without starting the program. An empty `error` stands for success, so
// the table needs only a yes or no for each list of words. It pairs accepted forms with near
// misses: a value after a space or after `=`, a repeated --drive, a value missing at the end, a
// value given to an option that takes none, and a bare word.
TEST(CommandLine, OptionsAreParsedAndWrongOnesRefused) {
    const struct {
        std::vector<std::string> arguments;
        bool ok;
    } cases[] = {
        {{}, true},
        {{"--keys", "k"}, true},
        {{"--keys=k"}, true},
        {{"--drive", "b=/tmp", "--drive", "C=/x"}, true},
        {{"--graphics", "sixel"}, true},
        {{"--graphics", "braille"}, false},
        {{"--model", "m.toml", "--save-model=out.toml"}, true},
        {{"--save-model"}, false},
        {{"--drive", "b"}, false},
        {{"--drive", "1=/tmp"}, false},
        {{"--keys"}, false},
        {{"--help=yes"}, false},
        {{"-x"}, false},
        {{"file"}, false},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = parseOptions(c.arguments);
        std::string words;
        for (const auto& word : c.arguments) words += word + " ";
        // The words are joined only for the failure message, where they tell which row of the
        // table went wrong.
        EXPECT_EQ(parsed.error.empty(), c.ok) << words << ": " << parsed.error;
    }
    const ParsedOptions drives = parseOptions({"--drive", "b=/tmp/b", "--keys=k"});
    // The drive was given as a small `b` and is looked up as `B`, so letters are stored as
    // capitals. `at` throws when the key is absent, which fails the test instead of adding an
    // empty entry.
    EXPECT_EQ(drives.options.drives.at('B'), "/tmp/b");
    EXPECT_EQ(*drives.options.keysFile, "k");
}

// None of these runs gets as far as an interactive screen. Help and version answers go to standard
// output and errors to standard error with status 2, so the error cases pass `true` to capture
// them.
TEST(CommandLine, HelpVersionAndErrorsEndAtOnceWithTheirStatus) {
    EXPECT_EQ(runProgram("--version").output, "quentaro 1.0\n");
    EXPECT_EQ(runProgram("-V").output, runProgram("--version").output);
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--keys FILE"), std::string::npos);
    EXPECT_NE(help.output.find("Exit status:\n  0  after the exit question"), std::string::npos)
        << help.output;
    const ProgramRun unknown = runProgram("--frobnicate", true);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.output,
              "quentaro: unrecognized option '--frobnicate'\nTry 'quentaro --help'.\n");
    EXPECT_EQ(runProgram("-h").output, help.output);
    // Misspellings of options and commands, each with the start of the answer expected. A near
    // miss gets a suggestion, while `lines` is close to no command and gets the general hint. In
    // the last row the shell's printf builds a file name holding a real escape byte and a bell
    // byte. The message must show them as \x1b and \x07, or they would act on the user's terminal.
    const struct {
        const char* arguments;
        const char* output;
    } slips[] = {
        {"fitt picks.sgt", "quentaro: extra operand 'fitt'\ndid you mean 'fit'?\n"},
        {"tmies m.toml", "quentaro: extra operand 'tmies'\ndid you mean 'times'?\n"},
        {"--grahpics sixel",
         "quentaro: unrecognized option '--grahpics'\ndid you mean '--graphics'?\n"},
        {"times m.toml --fromat csv",
         "quentaro times: unrecognized option '--fromat'\ndid you mean '--format'?\n"},
        {"convert a.sgt b.PTF --revers-shot 5",
         "quentaro convert: unrecognized option '--revers-shot'\ndid you mean '--reverse-shot'?"},
        {"lines", "quentaro: extra operand 'lines'\nTry"},
        {"--keys \"$(printf '\\033]0;PWNED\\007')\"",
         "quentaro: cannot read key file '\\x1b]0;PWNED\\x07': "},
    };
    for (const auto& slip : slips) {
        const ProgramRun run = runProgram(slip.arguments, true);
        EXPECT_EQ(run.status, 2) << slip.arguments;
        // Only the start is compared, so a row can leave out a tail that isn't its concern, such
        // as the system's reason after the key-file name.
        EXPECT_TRUE(run.output.starts_with(slip.output)) << run.output;
    }
    // --plots is the last word, so there is nothing left to be its value. The valid --keys before
    // it doesn't keep the run from ending.
    const ProgramRun noValue = runProgram("--keys /dev/null --plots", true);
    EXPECT_EQ(noValue.status, 2);
    EXPECT_EQ(noValue.output,
              "quentaro: option '--plots' requires an argument\nTry 'quentaro --help'.\n");
    const ProgramRun missing = runProgram("--keys /nonexistent/keys", true);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.output,
              "quentaro: cannot read key file '/nonexistent/keys': No such file or directory\n");
    // With no --keys and no terminal on standard input there is nowhere to read keys from. The
    // wording is left open here; the test asks for status 2 and exactly one line.
    const ProgramRun noTerminal = runProgram("", true);
    EXPECT_EQ(noTerminal.status, 2);
    EXPECT_EQ(std::count(noTerminal.output.begin(), noTerminal.output.end(), '\n'), 1);
    // /dev/null is not a directory, so no folder can be made below it, even by root. That makes
    // the failure the same for every user who runs the tests.
    const ProgramRun badPlots = runProgram("--plots /dev/null/plots --keys /dev/null", true);
    EXPECT_EQ(badPlots.status, 2);
    // `rfind` with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(badPlots.output.rfind("quentaro: --plots: ", 0), 0u) << badPlots.output;
    EXPECT_NE(badPlots.output.find("Not a directory"), std::string::npos) << badPlots.output;
}

// The keys stop at the menu without leaving it. Running out of keys is a normal end with status 0,
// and the screen as it then stands is printed.
TEST(CommandLine, KeyFileRunPrintsTheScreenWhenTheKeysRunOut) {
    const ProgramRun menu = runProgram("--keys '" + keyFile("menu", "n\r\n").string() + "'");
    EXPECT_EQ(menu.status, 0);
    // All 25 rows are printed, each ended by a line break, even when blank. The check of row 25
    // below depends on this, since an empty string there must mean an empty row and not a missing
    // one.
    EXPECT_EQ(std::count(menu.output.begin(), menu.output.end(), '\n'), 25);
    EXPECT_EQ(lineOf(menu.output, 10), "          (G)eophone spacing  . . . . . : 10.0");
    EXPECT_EQ(lineOf(menu.output, 25), "");
}

// Here the keys leave through the exit question: `q` asks it and `y` answers. The screen is still
// printed, with the question on it.
TEST(CommandLine, KeyFileRunEndsWithTheProgramsOwnStatus) {
    const ProgramRun ended = runProgram("--keys '" + keyFile("end", "nqy").string() + "'");
    EXPECT_EQ(ended.status, 0);
    EXPECT_EQ(lineOf(ended.output, 11), std::string(32, ' ') + "Exit program (Y/N)?");
}

TEST(CommandLine, PlotsAndSvgFilesAreWrittenForEveryDisplay) {
    const auto directory =
        std::filesystem::temp_directory_path() / ("quentaro-plots-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder from an earlier run could have this name. Old plots in
    // it would upset both the checks that files exist and the check that there is no third one.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // The tail `dxdx` shows the display twice. `d` draws it, and `x` is simply some key, as the
    // display waits for any key before going back to the menu.
    const std::string keys = keyFile("two-displays", "nv1\r2\r\r\rt10\r10\r\r\r\r\rdxdx").string();
    const ProgramRun run = runProgram("--keys '" + keys + "' --plots '" + directory.string() +
                                      "' --svg '" + directory.string() + "'");
    EXPECT_EQ(run.status, 0);
    // Both kinds of file share one numbering that starts at 001, so one display gives a PNG and an
    // SVG with the same number. A plot-003 would mean that something besides the two displays had
    // been written.
    for (const char* name : {"plot-001.png", "plot-002.png", "plot-001.svg", "plot-002.svg"})
        EXPECT_TRUE(std::filesystem::exists(directory / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(directory / "plot-003.png"));
    std::ifstream svg(directory / "plot-002.svg");
    const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("72.3"), std::string::npos);
    // An --svg folder that can't be made is refused with status 2, as --plots is.
    const ProgramRun badSvg = runProgram("--svg /dev/null/svg --keys /dev/null", true);
    EXPECT_EQ(badSvg.status, 2);
    std::filesystem::remove_all(directory);
}

// The keys are those of the two-display run, cut off after the first `d`. The display is therefore
// still up when the keys run out, and the dump has to turn a graphics screen into text cells.
TEST(CommandLine, KeyFileRunDuringADisplayPrintsTheGraphicsScreenAsCells) {
    const ProgramRun shown = runProgram(
        "--keys '" + keyFile("display", "nv1\r2\r\r\rt10\r10\r\r\r\r\rd").string() + "'");
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(lineOf(shown.output, 1),
              "Vel.(unit/msec): V1= 1.0 V2a= 2.0 V2b= 2.0 V3a= 0.0 V3b= 0.0 V4a= 0.0 V4b= 0.0");
    // The last row holds the prompt, which proves that the display was still waiting for its key.
    EXPECT_EQ(lineOf(shown.output, 25),
              std::string(22, ' ') + "** Hit any key to return to menu **");
    // The lines and marks come out as braille patterns (U+2800 to U+28FF, "\xe2\xa0" to
    // "\xe2\xa3").
    EXPECT_NE(lineOf(shown.output, 10).find("\xe2\xa0"), std::string::npos) << shown.output;
}

TEST(CommandLine, OutputThatCannotBeWrittenEndsWithOneLineAndStatusTwo) {
    // /dev/full is a Linux device that fails every write with "No space left on device". Where it
    // doesn't exist the shell couldn't open it and the program would not run at all, so the test
    // is skipped.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string keys = keyFile("full", "n").string();
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--help", "quentaro: cannot write the help: No space left on device\n"},
        {"--version", "quentaro: cannot write the version: No space left on device\n"},
        {"--keys '" + keys + "'", "quentaro: cannot write the screen: No space left on device\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgramIntoFullDevice(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // The whole of standard error is compared, so a second message or a repeated one would
        // fail the test too.
        EXPECT_EQ(run.output, c.message) << c.arguments;
    }
}

// The three paths fail at different steps. A missing file fails when it is opened. On Linux a
// directory can be opened for reading, and the read then fails. The memory file also opens, but
// its read starts at address 0, which is not mapped. A program that checked only the opening would
// take the last two for empty key files.
TEST(CommandLine, AKeyFileThatCannotBeReadEndsWithItsReason) {
    const auto directory =
        std::filesystem::temp_directory_path() / ("quentaro-key-dir-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {directory.string(), "Is a directory"},
        {"/nonexistent/keys", "No such file or directory"},
        // Opened, but every read fails.
        {"/proc/self/mem", "Input/output error"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram("--keys '" + c.path + "'", true);
        EXPECT_EQ(run.status, 2) << c.path;
        EXPECT_EQ(run.output,
                  "quentaro: cannot read key file '" + c.path + "': " + c.reason + "\n");
    }
    // `remove` deletes only an empty folder, which is enough because nothing is written into this
    // one.
    std::filesystem::remove(directory);
}

// A file size limit of 0 makes every write to a plot file fail, as a full disk does; the run
// goes on to its end and then names each plot it could not write.
TEST(CommandLine, PlotsThatCannotBeWrittenAreReportedAtTheEndWithStatusTwo) {
    const auto directory =
        std::filesystem::temp_directory_path() / ("quentaro-no-room-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // The added `q` leaves the exit question unanswered when the keys run out, so the screen
    // printed before the reports has a known row to check.
    const std::string keys = keyFile("no-room", "nv1\r2\r\r\rt10\r10\r\r\r\r\rdxdxq").string();
    // The signal XFSZ would normally kill a process that goes over the file size limit. The empty
    // trap ignores it, and an ignored signal stays ignored across `exec`, so the write returns
    // "File too large" instead. `exec` also makes the status the program's own. The captured
    // output is no regular file, so the limit doesn't touch it.
    const ProgramRun run =
        runShellCommand("sh -c \"trap '' XFSZ; ulimit -f 0; exec " + quotedBinary + " --keys '" +
                        keys + "' --plots '" + directory.string() + "' --svg '" +
                        directory.string() + "'\" </dev/null 2>&1");
    const std::string& output = run.output;
    EXPECT_EQ(run.status, 2) << output;
    // The screen as the keys left it (the exit question), then one line per plot not written.
    EXPECT_EQ(lineOf(output, 11), std::string(32, ' ') + "Exit program (Y/N)?");
    const std::string png = directory.string() + "/plot-001.png";
    const std::string svg = directory.string() + "/plot-001.svg";
    // Both displays report plot-001, since a number whose files could not be written is used again
    // by the next display. That is why the check expects the same two lines twice, the PNG before
    // the SVG.
    const std::string report = "quentaro: cannot write plot file '" + png +
                               "': File too large\nquentaro: cannot write plot file '" + svg +
                               "': File too large\n";
    // The screen comes first in the output, so the comparison starts at the first "quentaro:" and
    // runs to the end. This also shows that nothing follows the reports.
    EXPECT_EQ(output.substr(output.find("quentaro:")), report + report) << output;
    EXPECT_TRUE(std::filesystem::is_empty(directory)) << "no plot file is left half written";
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace quentaro

namespace quentaro {
namespace {

TEST(CommandLine, AModelFileGivesTheStartValuesAndTheEndIsSaved) {
    const auto directory =
        std::filesystem::temp_directory_path() / ("quentaro-model-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const auto start = directory / "start.toml";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it. It leaves out `spacing` and `thickness_b`, which makes what the save adds
    // visible.
    std::ofstream(start) << "units = \"m\"\ngeophones = 24\nvelocities = [0.5, 1.5]\n"
                            "thickness_a = [5]\n";
    const auto end = directory / "end.toml";
    // The menu is shown with the file's values; G 2.5 changes the spacing before the keys end.
    const ProgramRun run =
        runProgram("--keys '" + keyFile("model", "ng2.5\r").string() + "' --model '" +
                   start.string() + "' --save-model '" + end.string() + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lineOf(run.output, 11), "          (N)umber of geophones [12/24] : 24");
    EXPECT_EQ(lineOf(run.output, 14), "             <units/msec>  2  . . . . . :  1.5");
    std::ifstream saved(end);
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    // The saved file is not a copy of the one read. The spacing comes from the keys, `thickness_b`
    // is written out though it is empty, and the entries not touched come back unchanged.
    EXPECT_EQ(text,
              "units = \"m\"\nspacing = 2.5\ngeophones = 24\nvelocities = [0.5, 1.5]\n"
              "thickness_a = [5]\nthickness_b = []\n");
    std::filesystem::remove_all(directory);
}

// A value typed into the velocity editor, saved, read back with --model and saved again: the
// second file is the first, and the float is the one typed, bit for bit.
TEST(CommandLine, EveryValueTheEditorsStoreSurvivesSaveAndModel) {
    // The values sit at the edges of what a float can hold: the largest, the smallest normal and
    // the smallest subnormal, then numbers that need seven or more digits to come back exactly.
    // The editor drops a minus sign, so -2.5 is stored as 2.5 and -0 as plain zero.
    const struct {
        const char* typed;
        float stored;
    } cases[] = {
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1.1754944e-38", std::numeric_limits<float>::min()},
        {"1.4e-45", std::numeric_limits<float>::denorm_min()},
        {"-0", 0.0f},
        {"1234567", 1234567.0f},
        {"0.1234567", 0.1234567f},
        {"9.999999e-10", 9.999999e-10f},
        {"-2.5", 2.5f},
    };
    testing::TemporaryDirectory directory;
    for (const auto& c : cases) {
        const auto first = directory.path() / "first.toml";
        const auto second = directory.path() / "second.toml";
        // `v` opens the velocity editor, and \r enters the typed number. The same file names serve
        // each pass of the loop, so --save-model has to replace an existing file.
        const ProgramRun typed =
            runProgram("--keys '" + keyFile("typed", std::string("nv") + c.typed + "\r").string() +
                       "' --save-model '" + first.string() + "'");
        // The later steps read the file this run saves, so a failure here stops the test instead
        // of causing misleading errors further on.
        ASSERT_EQ(typed.status, 0) << c.typed;
        const ProgramRun again =
            runProgram("--keys '" + keyFile("again", "n").string() + "' --model '" +
                           first.string() + "' --save-model '" + second.string() + "'",
                       true);
        EXPECT_EQ(again.status, 0) << c.typed << ": " << again.output.substr(0, 200);
        const std::string text = testing::fileText(first);
        EXPECT_EQ(testing::fileText(second), text) << c.typed;
        // The first velocity typed is found at index 1 of `layerVelocity`.
        const float back = parseModelFile(text).parameters.layerVelocity[1];
        // Comparing bits is stricter than `==`, which takes -0 and 0 as equal and would miss a
        // sign that was kept.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.stored))
            << c.typed << " gave " << text;
    }
}

TEST(CommandLine, ABadModelFileEndsTheRunBeforeAnyScreen) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("quentaro-bad-model-" + std::to_string(::getpid()) + ".toml");
    std::ofstream(path) << "spacing = 10\nvelocities = [1, 2, 3, 4, 5]\n";
    const ProgramRun run = runProgram(
        "--keys '" + keyFile("bad-model", "n").string() + "' --model '" + path.string() + "'",
        true);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "quentaro: " + path.string() + " line 2: velocities: at most 4 layers\n");
    // These keys finish the run properly with `nqy`, yet the model has no folder to go to, and
    // that alone must turn the status into 2. The message is searched for, not compared whole, as
    // other output can stand around it.
    const ProgramRun unsaved = runProgram(
        "--keys '" + keyFile("unsaved", "nqy").string() + "' --save-model /nonexistent/m.toml",
        true);
    EXPECT_EQ(unsaved.status, 2);
    EXPECT_NE(unsaved.output.find("quentaro: /nonexistent/m.toml: cannot create"),
              std::string::npos)
        << unsaved.output;
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace quentaro

namespace quentaro {
namespace {

// `quentaro fit` is quentaro-fit under the same name: its help and its answers come through,
// and the program itself loads no solver.
TEST(CommandLine, FitRunsTheFitProgramBesideTheProgram) {
    const ProgramRun help = runProgram("fit --help");
    EXPECT_EQ(help.status, 0);
    // The usage line must say `quentaro fit`, the name the user typed, and not the name of the
    // program that answers.
    EXPECT_TRUE(help.output.starts_with("Usage: quentaro fit PICKS")) << help.output;
    const ProgramRun noPicks = runProgram("fit", true);
    EXPECT_EQ(noPicks.status, 2) << noPicks.output;
    EXPECT_TRUE(noPicks.output.starts_with("quentaro fit: ")) << noPicks.output;
    const ProgramRun depthsHelp = runProgram("depths --help");
    EXPECT_EQ(depthsHelp.status, 0);
    EXPECT_TRUE(depthsHelp.output.starts_with("Usage: quentaro depths PICKS")) << depthsHelp.output;
    // `ldd` lists the shared libraries the binary needs, those needed indirectly included, so a
    // solver or drawing library brought in through another one would show up here as well.
    const ProgramRun libraries = runShellCommand("ldd " + quotedBinary);
    EXPECT_EQ(libraries.output.find("libceres"), std::string::npos) << libraries.output;
    EXPECT_EQ(libraries.output.find("libcairo"), std::string::npos) << libraries.output;
}

// The binary is copied alone into a new folder, so nothing stands beside it. Even --help has to
// fail, because the help of `fit` comes from the other program.
TEST(CommandLine, FitWithoutItsProgramSaysWhatIsMissing) {
    testing::TemporaryDirectory folder;
    const std::filesystem::path alone = folder.path() / "quentaro";
    std::filesystem::copy_file(QUENTARO_BINARY, alone);
    const ProgramRun run = runShellCommand("'" + alone.string() + "' fit --help </dev/null 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("quentaro-fit is missing"), std::string::npos) << run.output;
}

// A file with the right name is there but has no execute permission, so starting it is refused,
// for root too. The script would exit with 0, so status 2 shows that it wasn't run. The reason
// must differ from that of a missing program.
TEST(CommandLine, FitProgramThatCannotRunGivesTheReason) {
    testing::TemporaryDirectory folder;
    const std::filesystem::path alone = folder.path() / "quentaro";
    std::filesystem::copy_file(QUENTARO_BINARY, alone);
    std::ofstream(folder.path() / "quentaro-fit") << "#!/bin/sh\nexit 0\n";
    // These permissions replace the whole mode instead of adding to it, so no execute bit is left,
    // whatever the user's defaults are.
    std::filesystem::permissions(
        folder.path() / "quentaro-fit",
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const ProgramRun run = runShellCommand("'" + alone.string() + "' fit --help </dev/null 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot run '" + (folder.path() / "quentaro-fit").string() +
                              "': Permission denied"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace quentaro
