// What the commands write, run as a user runs them: output that cannot be written is an error,
// no input is ever written over, `-` is standard output, and --save-model keeps to the same rules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro::testing {
namespace {

namespace fs = std::filesystem;

using testing::runShell;
using testing::ShellRun;

// Quoted once here because each command line begins with it. The two data paths below are left
// bare, since they are also handed to file functions, and go through `quoted` when used in a
// command.
const std::string binary = std::string("'") + QUENTARO_BINARY + "'";
const std::string twoLayers = std::string(QUENTARO_TEST_DATA) + "/../../examples/TWOLAYER.PTF";
const std::string sgt = std::string(QUENTARO_TEST_DATA) + "/sgt/off_end_shots.sgt";

// Makes one shell word of a path, so spaces and characters such as `$` reach the program
// unchanged. `text` must not hold a single quote, which would end the word early.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// A model file as `fit -o` writes it.
std::string modelFile(const TemporaryDirectory& directory) {
    // The file is created inside the caller's directory, so it lives only as long as that object.
    // Tests that count the files there have to allow for it.
    const std::string path = directory.file("m.toml");
    const ShellRun fit =
        runShell(binary + " fit " + quoted(twoLayers) + " -o " + quoted(path) + " 2>&1 >/dev/null");
    // EXPECT and not ASSERT, because a fatal check can't be used in a function that returns a
    // value. The redirections above capture only standard error, which then explains a failed fit.
    EXPECT_EQ(fit.status, 0) << fit.output;
    return path;
}

TEST(CommandOutputs, OutputThatCannotBeWrittenIsOneLineAndStatusTwo) {
    const TemporaryDirectory directory;
    const std::string model = quoted(modelFile(directory));
    // One message serves all the commands. It names standard output even for `convert` with a
    // named file, because what that command reports there is lost as well.
    const char* const full = "quentaro: cannot write standard output: No space left on device\n";
    for (const std::string& arguments : std::vector<std::string>{
             "times " + model,
             "times " + model + " --format json",
             "times " + model + " --format csv",
             "times --help",
             "convert " + quoted(sgt) + " " + quoted(directory.file("out.PTF")),
             "convert " + quoted(sgt) + " -",
             "convert --help",
             "fit " + quoted(twoLayers),
             "fit " + quoted(twoLayers) + " -o -",
             "fit --help",
             "depths " + quoted(twoLayers) + " --model " + model,
             "depths " + quoted(twoLayers) + " --model " + model + " --format json",
             "depths --help",
         }) {
        // Standard error is sent to the captured output before standard output goes to /dev/full,
        // so `output` holds the messages alone.
        const ShellRun run = runShell(binary + " " + arguments + " </dev/null 2>&1 >/dev/full");
        EXPECT_EQ(run.status, 2) << arguments;
        // The report of `-o -` goes to standard error; the failure is its last line.
        const std::size_t last = run.output.rfind('\n', run.output.size() - 2);
        // Takes the last line with its break. The search starts at size - 2 to step over the final
        // break: for "a\nb\n" it starts at 2, finds the break at 1 and leaves "b\n". With a single
        // line there is no earlier break, and the whole text is compared.
        EXPECT_EQ(run.output.substr(last == std::string::npos ? 0 : last + 1), full)
            << arguments << "\n"
            << run.output;
    }
}

// A file of fit or depths that cannot be written (its folder missing, or every write too large
// under a file size limit of 0, as on a full disk) is told after the report, which comes out
// whole first; the other file is still written, and the status is 2.
TEST(CommandOutputs, AFileThatCannotBeWrittenKeepsBackNeitherTheReportNorTheOtherFile) {
    const TemporaryDirectory directory;
    const std::string model = modelFile(directory);
    // This folder is never created, so opening a file below it fails at once. That gives the
    // "cannot create" cases, while the size limit gives "cannot write" for a file that could be
    // opened.
    const std::string missing = directory.file("missing") + "/";
    const auto cannotCreate = [&](const std::string& name) {
        return "quentaro: " + missing + name + ": cannot create: No such file or directory\n";
    };
    const auto tooLarge = [&](const std::string& name) {
        return "quentaro: " + directory.file(name) + ": cannot write: File too large\n";
    };
    // Ignoring XFSZ turns the signal for an exceeded size limit into an ordinary failed write, and
    // `exec` keeps that setting and passes on the program's own status.
    const std::string limited = "trap '' XFSZ; ulimit -f 0; exec ";
    const std::string fit = " fit " + quoted(twoLayers) + " --spacing 10 --geophones 12";
    const std::string depths = " depths " + quoted(twoLayers) + " --model " + quoted(model);
    const struct {
        std::string shell;    // before the program
        std::string command;  // its report
        std::string outputs;  // the files asked for
        std::string told;     // standard error after the report
        // Names in the test's directory that must have been written in spite of the other file's
        // failure.
        std::vector<std::string> written;
    } cases[] = {
        {"", fit, " --plot " + quoted(missing + "fit.svg"), cannotCreate("fit.svg"), {}},
        {"",
         fit + " --format json",
         " --plot " + quoted(missing + "fit.png"),
         cannotCreate("fit.png"),
         {}},
        {"", fit, " -o " + quoted(missing + "m.toml"), cannotCreate("m.toml"), {}},
        {"",
         fit,
         " -o " + quoted(missing + "m.toml") + " --plot " + quoted(directory.file("a.svg")),
         cannotCreate("m.toml"),
         {"a.svg"}},
        {"",
         fit,
         " -o " + quoted(directory.file("b.toml")) + " --plot " + quoted(missing + "fit.pdf"),
         cannotCreate("fit.pdf"),
         {"b.toml"}},
        {"",
         fit,
         " -o " + quoted(missing + "m.toml") + " --plot " + quoted(missing + "fit.svg"),
         cannotCreate("m.toml") + cannotCreate("fit.svg"),
         {}},
        {limited,
         fit,
         " -o " + quoted(directory.file("c.toml")) + " --plot " + quoted(directory.file("c.png")),
         tooLarge("c.toml") + tooLarge("c.png"),
         {}},
        {"", depths, " --plot " + quoted(missing + "section.svg"), cannotCreate("section.svg"), {}},
        {"",
         depths + " --format json",
         " --plot " + quoted(missing + "section.pdf"),
         cannotCreate("section.pdf"),
         {}},
        {limited,
         depths + " --format csv",
         " --plot " + quoted(directory.file("d.svg")),
         tooLarge("d.svg"),
         {}},
    };
    for (const auto& c : cases) {
        // The expected report is made by the same command without its output files. The table
        // therefore holds no report text, and a change in a report's wording doesn't touch this
        // test.
        const ShellRun report = runShell(binary + c.command + " </dev/null 2>/dev/null");
        // These two checks stop the test, since an empty or failed report would make the
        // comparison below meaningless.
        ASSERT_EQ(report.status, 0) << c.command;
        ASSERT_FALSE(report.output.empty()) << c.command;
        // The parentheses run the command in a subshell, which keeps the trap and the limit to
        // this one run. Both streams go into one output, so the comparison below checks the order
        // too: the report must be flushed before the first error is written. With two failures,
        // the model file's comes before the picture's.
        const ShellRun run =
            runShell("(" + c.shell + binary + c.command + c.outputs + " </dev/null 2>&1)");
        EXPECT_EQ(run.status, 2) << c.command + c.outputs;
        EXPECT_EQ(run.output, report.output + c.told) << c.command + c.outputs;
        for (const std::string& name : c.written) {
            const std::string written = fileText(directory.file(name));
            // A model must match the one from the plain `fit` exactly. For the picture, the
            // opening of an SVG file is enough to show that it was written.
            if (name.ends_with(".toml"))
                EXPECT_EQ(written, fileText(model)) << c.outputs;
            else
                EXPECT_TRUE(written.starts_with("<?xml")) << c.outputs;
        }
    }
    // With -o - the model file is the output and the report goes to standard error before the
    // picture's fault.
    const ShellRun report = runShell(binary + fit + " </dev/null 2>/dev/null");
    const ShellRun run =
        runShell(binary + fit + " -o - --plot " + quoted(missing + "fit.svg") + " </dev/null 2>&1");
    EXPECT_EQ(run.status, 2);
    // Three parts in a fixed order: the model from standard output, then the report and the error
    // from standard error.
    EXPECT_EQ(run.output, fileText(model) + report.output + cannotCreate("fit.svg"));
}

// An output can lead to an input by the same path, through a symbolic link or through a hard link.
// A hard link has a path of its own with nothing to resolve, so comparing names can't find it; the
// files themselves have to be compared. The links ending in .svg show that the extension gives no
// protection either.
TEST(CommandOutputs, NoInputIsWrittenOverByAnyNameThatLeadsToIt) {
    const TemporaryDirectory directory;
    const std::string picks = directory.file("MINE.PTF");
    // The test works on a copy, so a failure can't damage the example file that other tests use.
    fs::copy_file(twoLayers, picks);
    const std::string model = modelFile(directory);
    fs::create_symlink(picks, directory.file("link.PTF"));
    fs::create_hard_link(picks, directory.file("hard.PTF"));
    fs::create_symlink(model, directory.file("link.toml"));
    fs::create_symlink(picks, directory.file("picture.svg"));
    fs::create_symlink(model, directory.file("model.svg"));
    const std::string picksBefore = fileText(picks);
    const std::string modelBefore = fileText(model);
    // `input` is the name expected in the message. It is the input as the user gave it, not the
    // link that was named as the output.
    const struct {
        std::string arguments;
        std::string input;
    } cases[] = {
        {"fit " + quoted(picks) + " -o " + quoted(picks), picks},
        {"fit " + quoted(picks) + " -o " + quoted(directory.file("link.PTF")), picks},
        {"fit " + quoted(picks) + " -o " + quoted(directory.file("hard.PTF")), picks},
        {"fit " + quoted(picks) + " --model " + quoted(model) + " -o " +
             quoted(directory.file("link.toml")),
         model},
        {"convert " + quoted(picks) + " " + quoted(directory.file("hard.PTF")), picks},
        {"fit " + quoted(picks) + " --plot " + quoted(directory.file("picture.svg")), picks},
        {"depths " + quoted(picks) + " --plot " + quoted(directory.file("picture.svg")), picks},
        {"depths " + quoted(picks) + " --model " + quoted(model) + " --plot " +
             quoted(directory.file("model.svg")),
         model},
        {"--model " + quoted(model) + " --save-model " + quoted(directory.file("link.toml")) +
             " --keys /dev/null",
         model},
        {"--keys " + quoted(picks) + " --save-model " + quoted(picks), picks},
        {"--picks " + quoted(picks) + " --keys /dev/null --save-model " +
             quoted(directory.file("hard.PTF")),
         picks},
    };
    for (const auto& c : cases) {
        const ShellRun run = runShell(binary + " " + c.arguments + " </dev/null 2>&1 >/dev/null");
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.output, "quentaro: will not write over the input '" + c.input + "'\n")
            << c.arguments;
    }
    // The contents are compared once, after all the cases. An overwrite by any of them would still
    // show here, because nothing puts the files back in between.
    EXPECT_EQ(fileText(picks), picksBefore);
    EXPECT_EQ(fileText(model), modelBefore);
}

// `-` must give the same bytes as a named file, so each command runs once in each way. Standard
// error is dropped in the `-` runs, where the report of `fit` would otherwise mix with the model.
TEST(CommandOutputs, ADashWritesTheFileToStandardOutput) {
    const TemporaryDirectory directory;
    const std::string written = directory.file("out.PTF");
    ASSERT_EQ(runShell(binary + " convert " + quoted(sgt) + " " + quoted(written) + " 2>/dev/null")
                  .status,
              0);
    const ShellRun converted = runShell(binary + " convert " + quoted(sgt) + " - 2>/dev/null");
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.output, fileText(written));

    const std::string model = directory.file("fit.toml");
    ASSERT_EQ(
        runShell(binary + " fit " + quoted(twoLayers) + " -o " + quoted(model) + " >/dev/null 2>&1")
            .status,
        0);
    const ShellRun fitted = runShell(binary + " fit " + quoted(twoLayers) + " -o - 2>/dev/null");
    EXPECT_EQ(fitted.status, 0);
    EXPECT_EQ(fitted.output, fileText(model));
    // A default-made iterator marks the end, so this counts the entries. Two means just the two
    // named files, with no temporary file left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), {}), 2);
}

// 255 bytes is the longest file name that common Linux file systems take. A temporary file named
// after the output plus a suffix would go over that limit even though the output's own name fits,
// and the lengths just below show where such a suffix would start to fail. At 248 the name is 244
// letters and ".PTF".
TEST(CommandOutputs, AnOutputNameAsLongAsADirectoryTakesIsWritten) {
    const TemporaryDirectory directory;
    for (std::size_t length : {248u, 251u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".PTF";
        const ShellRun run = runShell(binary + " convert " + quoted(sgt) + " " +
                                      quoted(directory.file(name)) + " 2>&1 >/dev/null");
        EXPECT_EQ(run.status, 0) << length << ": " << run.output;
        EXPECT_TRUE(fs::is_regular_file(directory.file(name))) << length;
    }
    // Three lengths give three files, so no temporary file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), {}), 3);
}

// One link points to nothing and the other to a device that accepts writes. Following the first
// would create a file the user didn't name, and following the second would lose the data and still
// look like success.
TEST(CommandOutputs, ALinkToNoRegularFileIsRefusedWithStatusTwo) {
    const TemporaryDirectory directory;
    // A relative target is looked up from the link's own folder, so a write through this link
    // would create missing.PTF in the test's directory.
    fs::create_symlink("missing.PTF", directory.file("dangling.PTF"));
    fs::create_symlink("/dev/zero", directory.file("device.toml"));
    for (const std::string& arguments : std::vector<std::string>{
             "convert " + quoted(sgt) + " " + quoted(directory.file("dangling.PTF")),
             "fit " + quoted(twoLayers) + " -o " + quoted(directory.file("device.toml")),
             "--keys /dev/null --save-model " + quoted(directory.file("device.toml")),
         }) {
        const ShellRun run = runShell(binary + " " + arguments + " </dev/null 2>&1 >/dev/null");
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("not a regular file"), std::string::npos) << arguments << "\n"
                                                                            << run.output;
    }
    // Being refused must also leave the links as they were, not replaced by a regular file. The
    // count of two then shows that missing.PTF was not created through the first link.
    EXPECT_TRUE(fs::is_symlink(directory.file("dangling.PTF")));
    EXPECT_TRUE(fs::is_symlink(directory.file("device.toml")));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), {}), 2);
}

}  // namespace
}  // namespace quentaro::testing
