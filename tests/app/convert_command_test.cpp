// `quentaro convert` as a user runs it: .sgt to .PTF in the saved format and back, the report,
// the errors with their lines and exit status 2, and an output that is whole or not there.
#include "app/convert_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "exchange/pick_time_format.h"
#include "pickfile/host_file_system.h"
#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using testing::fileText;
using testing::TemporaryDirectory;

// What one run of the command leaves behind, copied out of the streams once the command has
// returned, so a test can compare whole texts instead of watching output.
struct ConvertRun {
    // 0 when the output was written, even with warnings; 2 for a bad command line or bad input; 1
    // when only the writing failed.
    int status;
    // The report of a conversion that succeeded, or the help; the tests expect it empty when bad
    // input or a bad command line is refused.
    std::string out;
    // Warnings, the survey of the file's shots and the error lines, in the order in which they
    // were written.
    std::string errors;
};

// Calls the command inside the test process with string streams in place of the standard ones, so
// both texts can be matched to the byte. The build's binary is run only by the last test.
ConvertRun convert(const std::vector<std::string>& arguments) {
    std::ostringstream out, errors;
    const int status = convertCommand({arguments, out, errors});
    return {status, out.str(), errors.str()};
}

// QUENTARO_TEST_DATA has to come from the build as a string; the fixtures are read where they lie,
// so outputs belong in a temporary directory and not beside them.
std::string fixture(const std::string& name) {
    return std::string(QUENTARO_TEST_DATA) + "/sgt/" + name;
}

// Writes the bytes and returns the full path, ready to be an argument. A file that already has the
// name is replaced.
std::string put(const TemporaryDirectory& directory, const std::string& name,
                const std::string& bytes) {
    // Binary mode keeps "\r\n" and the closing 0x1A as given. The stream is a temporary that dies
    // at the end of this statement, so the file is flushed and closed before a command opens it.
    std::ofstream(directory.file(name), std::ios::binary) << bytes;
    return directory.file(name);
}

constexpr std::string_view offEndPickFile =
    "5,2.5,27.5\r\n15,7.5,22.5\r\n25,12.5,17.5\r\n35,17.5,12.5\r\n45,22.5,7.5\r\n55,27.5,2.5\r\n"
    "\x1a";

// The survey of a file of three shots, on standard error before what was taken.
std::string offEndSurvey(const std::string& path, const char* reverseCount = "6") {
    // Only the headings carry the program's name and the path; the table rows under them stand
    // bare.
    const std::string at = "quentaro: " + path + ": ";
    // The text stops after the heading of the pairs because their geophone counts depend on the
    // picks: each caller appends its own pair lines. The count for the shot at 55 is a parameter
    // for the same reason, 5 instead of 6 when one reverse pick is missing.
    return at + "the file holds 3 shots and 6 geophones, from x = 0 m to 50 m\n" + at +
           "picks of each shot (x in m) in each range of 24 geophones:\n"
           "  shot 0:50\n"
           "    -5    6\n"
           "    25    6\n"
           "    55    " +
           reverseCount + "\n" + at +
           "reversed pairs that can be taken, with the geophones picked from both:\n";
}

// Follows one file the whole way: converted without options, compared byte for byte, then read
// back by the pick file reader.
TEST(ConvertCommand, AnSgtFileBecomesAPickFileAsTheProgramSavesIt) {
    const TemporaryDirectory directory;
    const ConvertRun run = convert({fixture("off_end_shots.sgt"), directory.file("LINE3.PTF")});
    EXPECT_EQ(run.status, 0) << run.errors;
    // The x positions of the .sgt file have become distances from the forward shot, so the row of
    // the geophone at 50 m starts with 55.
    EXPECT_EQ(fileText(directory.file("LINE3.PTF")), offEndPickFile);
    // A pair counts only the geophones between its two shots: -5 and 25 enclose those at 0, 10 and
    // 20, hence 3, while the outermost pair encloses all 6. That widest pair is the one taken when
    // no option is given.
    EXPECT_EQ(run.errors,
              offEndSurvey(fixture("off_end_shots.sgt")) +
                  "  --forward-shot -5 --reverse-shot 55 --geophones 0:50   6 geophones\n"
                  "  --forward-shot -5 --reverse-shot 25 --geophones 0:20   3 geophones\n"
                  "  --forward-shot 25 --reverse-shot 55 --geophones 30:50  3 geophones\n");
    // The spacing is the distance between the shots over one less than the number of geophones: 60
    // / 11 = 5.454545 and 60 / 23 = 2.608696.
    EXPECT_EQ(run.out,
              "forward shot: x = -5 m (sensor 7)\n"
              "reverse shot: x = 55 m (sensor 8)\n"
              "geophones: 6, from x = 0 m to 50 m\n"
              "distance between the shots: 60 m\n"
              "spacing from shot to shot: 5.454545 m with 12 geophones, 2.608696 m "
              "with 24\n"
              "written: " +
                  directory.file("LINE3.PTF") + "\n");
    // Nothing else is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1);

    // The load step takes it from a drive.
    HostFileSystem files({{'B', directory.path().string()}}, directory.path());
    // The drive letter B was mapped to the temporary directory above, so this name opens the file
    // just converted.
    files.openForReading("B:LINE3.PTF");
    PickTable picks;
    readPickRows(files, picks);
    EXPECT_EQ(picks.pickCount, 6);
    // The rows count from 1: index 6 is the sixth and last pick, the line "55,27.5,2.5" of the
    // file.
    EXPECT_EQ(picks.rows[6].distance, 55.0f);
    EXPECT_EQ(picks.rows[6].reverseTime, 2.5f);
}

// A round trip shows that neither direction loses a digit or shifts a position, since any such
// change would alter the bytes of the second pick file.
TEST(ConvertCommand, APickFileThroughSgtAndBackGivesTheSameFile) {
    const TemporaryDirectory directory;
    const std::string original = put(directory, "A.PTF", std::string(offEndPickFile));
    // A pick file gives distances from the forward shot but not where the reverse shot stands, so
    // the option supplies it. Here it is 60: the last geophone is at 55 and its reverse time of
    // 2.5 ms means another 5 m at 0.5 ms per metre.
    const ConvertRun there = convert({original, directory.file("a.sgt"), "--reverse-shot", "60"});
    ASSERT_EQ(there.status, 0) << there.errors;
    // The 6 rows become 6 geophone sensors plus 2 shot sensors, and two times per row make 12
    // picks.
    EXPECT_EQ(there.out,
              "rows: 6\nsensors: 8, forward shot at x = 0, reverse shot at x = 60\n"
              "picks: 12\nwritten: " +
                  directory.file("a.sgt") + "\n");
    // No options are needed on the way back, because the .sgt file now holds just the two shots.
    const ConvertRun back = convert({directory.file("a.sgt"), directory.file("B.PTF")});
    ASSERT_EQ(back.status, 0) << back.errors;
    EXPECT_EQ(fileText(directory.file("B.PTF")), offEndPickFile);
}

// Options may stand before, between or after the two names, and the value may follow "=" or be the
// next argument; this command line mixes both forms.
TEST(ConvertCommand, TheShotOptionsChooseTheProfile) {
    const TemporaryDirectory directory;
    const ConvertRun run = convert({"--geophones=0:115", fixture("wide_spread.sgt"),
                                    directory.file("W.PTF"), "--reverse-shot", "150"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string rows = fileText(directory.file("W.PTF"));
    // With no forward shot named, the one at -5 is used: the geophone at 0 gets distance 5 and the
    // next, 5 m on, gets 10. The range 0:115 ends at distance 120, which makes 24 rows, the most a
    // pick file holds.
    EXPECT_TRUE(rows.starts_with("5,3.5,76\r\n10,6,73.5\r\n")) << rows;
    EXPECT_TRUE(rows.ends_with("\r\n120,61,18.5\r\n\x1a")) << rows;
}

// Ten shots at x = 0, 10, ..., 90 over geophones at 5, 15, ..., 85, each shot picked at every
// geophone; `heights` are the geophones' elevations.
std::string tenShotFile(const std::string& heights) {
    // 10 shots and 9 geophones make the 19 sensors. Shots come first, so they are sensors 1 to 10
    // and the geophones 11 to 19; the pick loops below rely on that order.
    std::string text = "19 # sensors\n#x y z\n";
    std::istringstream elevation(heights);
    for (int shot = 0; shot < 10; ++shot) text += std::to_string(10 * shot) + " 0 100\n";
    for (int geophone = 0; geophone < 9; ++geophone) {
        std::string z = "100";
        // When the list is empty or runs out, the extraction fails before it touches the string,
        // so z keeps its "100" and the remaining geophones stand level with the shots.
        elevation >> z;
        text += std::to_string(10 * geophone + 5) + " 0 " + z + "\n";
    }
    // Must equal the number of lines the two loops below write, 10 shots times 9 geophones.
    text += "90 # picks\n#s g t\n";
    // Sensor numbers are turned back into positions: shot s stands at 10s - 10 and geophone sensor
    // g at 10g - 105. Shot 1 at 0 and sensor 11 at 5 are 5 m apart, which at 0.001 s per metre
    // gives 0.005 s.
    for (int shot = 1; shot <= 10; ++shot)
        for (int geophone = 11; geophone <= 19; ++geophone)
            text += std::to_string(shot) + " " + std::to_string(geophone) + " " +
                    std::to_string(0.001 * std::abs(10 * shot - 10 - (10 * geophone - 105))) + "\n";
    return text;
}

TEST(ConvertCommand, AShotThatIsNotThereIsToldWithEveryShotOfTheFile) {
    const TemporaryDirectory directory;
    const std::string input = put(directory, "ten.sgt", tenShotFile(""));
    // The shots stand 10 m apart, so 33 falls between two of them: the nearest shot must not be
    // taken in its place.
    const ConvertRun run = convert({input, directory.file("out.PTF"), "--forward-shot", "33"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("no shot stands at x = 33 m; the shots stand at 0, 10, 20, 30, 40, "
                              "50, 60, 70, 80, 90\n"),
              std::string::npos)
        << run.errors;
}

// The model's surface is flat: relief beyond 2 % of the spread is said as the fit says it.
TEST(ConvertCommand, TheReliefOfTheGeophonesTakenIsToldAsTheFitTellsIt) {
    const TemporaryDirectory directory;
    // The geophones span 80 m, from 5 to 85, so 2 % is 1.6 m. The first heights rise by 4 m and
    // must be told; the second by 1.2 m and must not.
    const struct {
        std::string heights;
        bool told;
    } cases[] = {{"100 100.5 101 101.5 102 102.5 103 103.5 104", true},
                 {"100 100.2 100.4 100.6 100.8 100.9 101 101.1 101.2", false}};
    for (const auto& c : cases) {
        const std::string input = put(directory, "hill.sgt", tenShotFile(c.heights));
        // The outermost shots are named so that all nine geophones lie between them and the whole
        // relief counts.
        const ConvertRun run = convert(
            {input, directory.file("out.PTF"), "--forward-shot", "0", "--reverse-shot", "90"});
        EXPECT_EQ(run.status, 0) << run.errors;
        const std::string warning =
            "quentaro: convert: relief of 4 m along the spread is not in "
            "this flat-surface model\n";
        EXPECT_EQ(run.errors.find(warning) != std::string::npos, c.told) << run.errors;
        // Searching for the bare word as well catches a warning in other words or with another
        // figure, which the exact search above would miss in the level case.
        EXPECT_EQ(run.errors.find("relief") != std::string::npos, c.told) << run.errors;
    }
}

TEST(ConvertCommand, WarningsNameTheLineAndTheOutputIsStillWritten) {
    const TemporaryDirectory directory;
    // In this fixture the geophone at 50 m lacks its reverse pick. That is a warning and not an
    // error, so the status stays 0.
    const ConvertRun run = convert({fixture("missing_reverse.sgt"), directory.file("M.PTF")});
    EXPECT_EQ(run.status, 0);
    // The warning comes before the survey. The missing pick lowers the counts of the two pairs
    // that use the shot at 55, to 5 and 2; the pair -5 and 25 keeps its 3.
    EXPECT_EQ(run.errors,
              "quentaro: " + fixture("missing_reverse.sgt") +
                  ": geophone at x = 50 m (sensor 6) has no pick from the reverse "
                  "shot; its reverse time is 0\n" +
                  offEndSurvey(fixture("missing_reverse.sgt"), "5") +
                  "  --forward-shot -5 --reverse-shot 55 --geophones 0:50   5 geophones\n"
                  "  --forward-shot -5 --reverse-shot 25 --geophones 0:20   3 geophones\n"
                  "  --forward-shot 25 --reverse-shot 55 --geophones 30:50  2 geophones\n");
    // The missing time is written as 0 and the row is kept, so the geophone does not drop out of
    // the profile.
    EXPECT_TRUE(fileText(directory.file("M.PTF")).ends_with("55,27.5,0\r\n\x1a"));
}

TEST(ConvertCommand, AFloodOfWarningsIsCutShort) {
    const TemporaryDirectory directory;
    std::string picks;
    for (int pick = 0; pick < 25; ++pick) picks += "1 9 0.01\n";
    const std::string input =
        put(directory, "flood.sgt", "2\n0\n10\n27\n#s g t\n1 2 0.01\n2 1 0.01\n" + picks);
    const ConvertRun run = convert({input, directory.file("F.PTF")});  // 25 + 2 warnings
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.errors.starts_with("quentaro: " + input +
                                       " line 8: pick left out: g = 9 is not a sensor (1 to 2)\n"))
        << run.errors;
    EXPECT_TRUE(
        run.errors.ends_with(" line 27: pick left out: g = 9 is not a sensor (1 to 2)\n"
                             "quentaro: " +
                             input + ": 7 more warnings like these\n"))
        << run.errors;
}

TEST(ConvertCommand, BadInputGivesItsLineAndStatusTwoAndLeavesTheOutputAsItWas) {
    const TemporaryDirectory directory;
    // One row per bad file. In the wide one the pair -5 and 150 shares 30 geophones, more than the
    // 24 allowed, so it is offered twice: as the first 24, 0:115, and as the last 24, 30:145.
    const struct {
        std::string name;
        std::string bytes;
        std::string output;
        // Starts with the input's name, so that putting the directory in front of it gives the
        // full path the command prints.
        std::string message;
        std::string survey;  // what a file of many geophones holds, after the message
    } cases[] = {
        {"short.sgt", "2\n#x y\n0 0\n10 0\n3\n#s g t\n1 2 0.01\n2 1\n", "OUT.PTF",
         "short.sgt line 8: expected 3 values (s g t), found 2", ""},
        {"wide.sgt", fileText(fixture("wide_spread.sgt")), "OUT.PTF",
         "wide.sgt: 30 geophones, from x = 0 m to 145 m, have picks from the shots at x = -5 m "
         "and 150 m; a pick file holds at most 24: choose them with --geophones FROM:TO",
         "the file holds 3 shots and 30 geophones, from x = 0 m to 145 m\n"
         "picks of each shot (x in m) in each range of 24 geophones:\n"
         "   shot 0:115 120:145\n"
         "     -5    24       6\n"
         "  117.5    24       6\n"
         "    150    24       6\n"
         "reversed pairs that can be taken, with the geophones picked from both:\n"
         "  --forward-shot -5 --reverse-shot 117.5 --geophones 0:115     24 geophones\n"
         "  --forward-shot -5 --reverse-shot 150 --geophones 0:115       24 geophones\n"
         "  --forward-shot -5 --reverse-shot 150 --geophones 30:145      24 geophones\n"
         "  --forward-shot 117.5 --reverse-shot 150 --geophones 120:145  6 geophones\n"},
        {"CUT.PTF", "10,5,3\r\n20,6", "out.sgt",
         "CUT.PTF line 2: expected 3 numbers (distance, forward time, reverse time), found fewer "
         "before the end of the file",
         ""},
        // The pick file reader takes a number beyond the float range as the largest float,
        // which is no pick to write into an .sgt file.
        {"BIG.PTF", "0,1e39,5\r\n10,10,1\r\n\x1a", "out.sgt",
         "BIG.PTF line 1: the forward time lies beyond the range of single precision", ""},
        {"FAR.PTF", "10,1,1\r\n-1e40,2,2\r\n\x1a", "out.sgt",
         "FAR.PTF line 2: the distance lies beyond the range of single precision", ""},
    };
    for (const auto& c : cases) {
        const std::string input = put(directory, c.name, c.bytes);
        // The output exists beforehand with known bytes, so a run that truncated it before finding
        // the fault in the input would show.
        const std::string output = put(directory, c.output, "old");
        const ConvertRun run = convert({input, output});
        EXPECT_EQ(run.status, 2) << c.name;
        std::string survey;
        // Puts the path before each heading and leaves the indented table rows bare. A survey text
        // here must end in a newline: otherwise find gives npos, end + 1 wraps to 0 and the loop
        // starts over.
        for (std::size_t at = 0, end; at < c.survey.size(); at = end + 1) {
            end = c.survey.find('\n', at);
            const std::string line = c.survey.substr(at, end - at);
            survey += (line.starts_with("  ") ? "" : "quentaro: " + input + ": ") + line + "\n";
        }
        EXPECT_EQ(run.errors, "quentaro: " + directory.file(c.message) + "\n" + survey);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(fileText(output), "old") << c.name;
    }
    // Five inputs and two output names, OUT.PTF and out.sgt, which the cases share. An eighth
    // entry would be a partial file left by a failed run.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 7);
}

// Comparing names cannot tell that output and input are one file; the links here have another name
// and another extension but lead to the same bytes.
TEST(ConvertCommand, TheInputIsNeverWrittenOverWhateverNameLeadsToIt) {
    const TemporaryDirectory directory;
    const std::string input = put(directory, "a.sgt", fileText(fixture("off_end_shots.sgt")));
    std::filesystem::create_symlink(input, directory.file("link.PTF"));
    // A hard link has no target to resolve, so following symbolic links would not reveal it: the
    // files themselves must be compared.
    std::filesystem::create_hard_link(input, directory.file("hard.PTF"));
    for (const char* output : {"link.PTF", "hard.PTF"}) {
        const ConvertRun run = convert({input, directory.file(output)});
        EXPECT_EQ(run.status, 2) << output;
        EXPECT_EQ(run.errors, "quentaro: will not write over the input '" + input + "'\n");
    }
    // The status alone would not show that the input survived, so its bytes are compared with the
    // fixture it was copied from.
    EXPECT_EQ(fileText(input), fileText(fixture("off_end_shots.sgt")));
}

TEST(ConvertCommand, AnOutputThatCannotBeWrittenGivesStatusOne) {
    const TemporaryDirectory directory;
    // The input is good and only the output's directory is missing, which sets this apart from the
    // status 2 of bad input.
    const ConvertRun run =
        convert({fixture("off_end_shots.sgt"), directory.file("no/such/dir/OUT.PTF")});
    EXPECT_EQ(run.status, 1);
    // The survey has already been told when the writing fails, so the error line is looked for at
    // the end and not as the whole text.
    EXPECT_TRUE(run.errors.starts_with(offEndSurvey(fixture("off_end_shots.sgt")))) << run.errors;
    EXPECT_TRUE(run.errors.ends_with("\nquentaro: cannot write " +
                                     directory.file("no/such/dir/OUT.PTF") +
                                     ": No such file or directory\n"))
        << run.errors;
}

TEST(ConvertCommand, BadCommandLinesAreRefusedWithStatusTwo) {
    // The names are not created for this test. Apart from missing.sgt, the messages speak of the
    // arguments and not of absent files: options and extensions are judged before anything is
    // opened, even for missing.PTF.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{},
         "quentaro convert: expected two names, IN and OUT, found 0 (try quentaro convert "
         "--help)\n"},
        {{"a.sgt", "b.PTF", "c.PTF"},
         "quentaro convert: expected two names, IN and OUT, found 3 (try quentaro convert "
         "--help)\n"},
        {{"a.sgt", "b.PTF", "--forward-shot"},
         "quentaro convert: option '--forward-shot' requires an argument\n"},
        {{"a.sgt", "b.PTF", "--reverse-shot", "far"},
         "quentaro convert: --reverse-shot takes a position in metres, not 'far'\n"},
        {{"--geophones", "30:10", "a.sgt", "b.PTF"},
         "quentaro convert: --geophones takes FROM:TO with FROM at most TO\n"},
        {{"--geophones", "10", "a.sgt", "b.PTF"},
         "quentaro convert: --geophones takes FROM:TO, two positions in metres, not '10'\n"},
        {{"--shots", "a.sgt", "b.PTF"}, "quentaro convert: unrecognized option '--shots'\n"},
        {{"-xv", "a.sgt", "b.PTF"}, "quentaro convert: invalid option -- 'x'\n"},
        {{"a.sgt", "b.txt"},
         "quentaro convert: IN and OUT must be an .sgt and a .PTF file, in either order\n"},
        {{"a.PTF", "b.PTF"},
         "quentaro convert: IN and OUT must be an .sgt and a .PTF file, in either order\n"},
        {{"missing.sgt", "b.PTF"},
         "quentaro: missing.sgt: cannot read: No such file or directory\n"},
        {{"missing.PTF", "b.sgt", "--geophones", "0:10"},
         "quentaro: missing.PTF: --forward-shot and --geophones choose among the shots of an .sgt "
         "file; a pick file's forward shot is at distance 0\n"},
    };
    for (const auto& c : cases) {
        const ConvertRun run = convert(c.arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        // Compared whole, so a command line with a fault gets exactly one message.
        EXPECT_EQ(run.errors, c.message);
        EXPECT_EQ(run.out, "");
    }
}

TEST(ConvertCommand, HelpExplainsTheOptions) {
    const ConvertRun run = convert({"--help"});
    EXPECT_EQ(run.status, 0);
    // The help goes to standard output with status 0, since it was asked for; it is no error text.
    EXPECT_EQ(run.out, convertUsageText());
    for (const char* option : {"--forward-shot X", "--reverse-shot X", "--geophones FROM:TO"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(ConvertCommand, TheProgramRunsItAsItsFirstArgument) {
    const TemporaryDirectory directory;
    const std::string bad = put(directory, "bad.sgt", "2\n#x y\n0 0\n10 0\n1\n#s g t\n1 2\n");
    // The quotes keep a path with spaces in one piece, 2>&1 brings both streams into the one text
    // that is compared, and the empty input keeps the program from waiting at a terminal.
    const std::string command = std::string("'") + QUENTARO_BINARY + "' convert '" + bad + "' '" +
                                directory.file("OUT.PTF") + "' 2>&1 </dev/null";
    const testing::ShellRun run = testing::runShell(command);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "quentaro: " + bad + " line 7: expected 3 values (s g t), found 2\n");
    // No output existed before this run, so here a failure must leave no file at all, not even an
    // empty one.
    EXPECT_FALSE(std::filesystem::exists(directory.file("OUT.PTF")));
}

}  // namespace
}  // namespace quentaro
