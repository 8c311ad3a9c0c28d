// The README's walk from a field file to the display, run from the README's own commands on a
// copy of the example .sgt file: the profile it converts, the model the fit finds (checked
// against the model the example's picks were made from), the depth under every geophone, and
// the display over the field picks, which must be the display of the same picks loaded at the
// start screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/model_file_store.h"
#include "exchange/pick_source.h"
#include "support/shell_run.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

const std::filesystem::path repository =
    std::filesystem::path(QUENTARO_TEST_DATA).parent_path().parent_path();
constexpr std::string_view programInReadme = "../build/quentaro";

// The model examples/line24.sgt was made from (see examples/README.md).
constexpr float layer1Velocity = 0.6f, layer2Velocity = 2.2f;
constexpr float thicknessAtA = 8.0f, thicknessAtB = 14.0f;

// The section's text, from its heading to the next heading of its level.
std::string readmeSection(const std::string& heading) {
    const std::string readme = testing::fileText(repository / "README.md");
    const std::size_t start = readme.find("\n## " + heading + "\n");
    if (start == std::string::npos) return {};
    const std::size_t end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The lines of code blocks (indented by four or more blanks) that run the program.
std::vector<std::string> commandsOf(const std::string& section) {
    std::vector<std::string> commands;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t text = line.find_first_not_of(' ');
        if (text == std::string::npos || text < 4) continue;
        if (line.compare(text, programInReadme.size(), programInReadme) == 0)
            commands.push_back(line.substr(text));
    }
    return commands;
}

using CommandRun = testing::ShellRun;
constexpr auto runIn = testing::runShellIn;

// The README's command with the program as built; a run of the program itself (no subcommand)
// gets the keys of the walk: "n" at the first question, "d" in the menu.
std::string runnable(const std::string& command) {
    std::string line =
        "'" + std::string(QUENTARO_BINARY) + "'" + command.substr(programInReadme.size());
    const bool program = command.compare(programInReadme.size(), 3, " --") == 0;
    return program ? line + " --keys walk.keys" : line;
}

void expectTheFieldProfile(const std::filesystem::path& folder) {
    const PickReading converted = readPickSource(folder / "LINE24.PTF", {});
    ASSERT_FALSE(converted.error) << converted.error->message;
    EXPECT_EQ(converted.picks.pickCount, 24);
    const PickReading field = readPickSource(folder / "line24.sgt", {});
    ASSERT_FALSE(field.error);
    for (std::size_t row = 1; row <= 24; ++row) {
        // The geophones 0 to 115 m from the shot at -5 m.
        EXPECT_FLOAT_EQ(converted.picks.rows[row].distance, 5.0f * static_cast<float>(row));
        EXPECT_NEAR(converted.picks.rows[row].forwardTime, field.picks.rows[row].forwardTime, 1e-4)
            << row;
        EXPECT_NEAR(converted.picks.rows[row].reverseTime, field.picks.rows[row].reverseTime, 1e-4)
            << row;
    }
}

void expectTheFittedModel(const std::filesystem::path& folder) {
    const ModelFile fitted = readModelFile((folder / "line24.toml").string());
    const ModelParameters& model = fitted.parameters;
    EXPECT_NEAR(model.layerVelocity[1], layer1Velocity, 0.03f * layer1Velocity);
    EXPECT_NEAR(model.layerVelocity[2], layer2Velocity, 0.03f * layer2Velocity);
    EXPECT_EQ(model.layerVelocity[3], 0.0f) << "two layers";
    EXPECT_NEAR(model.layerThickness[1][endA], thicknessAtA, 0.5f);
    EXPECT_NEAR(model.layerThickness[1][endB], thicknessAtB, 0.5f);
    // The spread runs from shot to shot.
    EXPECT_NEAR((model.geophoneCount - 1.0f) * model.geophoneSpacing, 125.0f, 1e-3f);
}

// The depth under every geophone against the plane of the model the picks were made from, which
// runs from the shot at -5 m to the one at 120 m; the picks' noise allows a few decimetres.
void expectTheDepths(const std::filesystem::path& folder, const std::string& report) {
    std::istringstream lines(report);
    int geophones = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream row(line);
        double x = 0, elevation = 0, depth = 0, error = 0, refractor = 0;
        int picks = 0;
        if (!(row >> x >> elevation >> depth >> error >> refractor >> picks)) continue;
        const double atA = thicknessAtA, atB = thicknessAtB;
        const double plane = atA + (atB - atA) * (x + 5.0) / 125.0;
        EXPECT_NEAR(depth, plane, 0.6) << line;
        EXPECT_GT(error, 0.0) << line;
        ++geophones;
    }
    EXPECT_EQ(geophones, 24) << report;
    EXPECT_GT(std::filesystem::file_size(folder / "line24-section.png"), 1000u);
}

TEST(FieldFileSession, TheReadmesCommandsGoFromTheSgtFileToTheDisplay) {
    const std::vector<std::string> commands = commandsOf(readmeSection("From a field file"));
    ASSERT_GE(commands.size(), 4u) << "the README has no section \"From a field file\" with its "
                                      "convert, fit, depths and display commands";
    testing::TemporaryDirectory folder;
    std::filesystem::copy_file(repository / "examples" / "line24.sgt",
                               folder.path() / "line24.sgt");
    std::ofstream(folder.path() / "walk.keys") << "nd";
    std::string display;
    for (const std::string& command : commands) {
        const CommandRun run = runIn(folder.path(), runnable(command));
        ASSERT_EQ(run.status, 0) << command << "\n" << run.output << run.errors;
        if (command.find(" convert ") != std::string::npos) expectTheFieldProfile(folder.path());
        if (command.find(" fit ") != std::string::npos) expectTheFittedModel(folder.path());
        if (command.find(" depths ") != std::string::npos)
            expectTheDepths(folder.path(), run.output);
        if (runnable(command).ends_with("--keys walk.keys")) display = run.output;
    }
    ASSERT_NE(display.find("** Hit any key to return to menu **"), std::string::npos) << display;
    EXPECT_TRUE(display.starts_with("Vel.(unit/msec): V1= 0.6 V2a=")) << display;
    for (const char mark : {'o', '+'})
        EXPECT_NE(display.substr(display.find('\n')).find(mark), std::string::npos)
            << "no pick marked " << mark << "\n"
            << display;
    // The same display as with the converted file loaded at the start screen.
    std::ofstream(folder.path() / "load.keys") << "yy\rLINE24\rynd";
    const CommandRun loaded = runIn(folder.path(), "'" + std::string(QUENTARO_BINARY) +
                                                       "' --model line24.toml --keys load.keys");
    EXPECT_EQ(loaded.status, 0) << loaded.errors;
    EXPECT_EQ(display, loaded.output);
}

}  // namespace
}  // namespace quentaro
