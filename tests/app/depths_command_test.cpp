// The depths command on whole files: every shot and geophone of an .sgt file of 48 geophones
// and 7 shots, with and without a model, its elevations, its positions in the file's own frame
// and every digit, the rows of its tables, and the refusals of bad input.
#include "app/depths_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/command_run.h"
#include "support/depth_lines.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using namespace testing;
using testing::runCommand;

constexpr double v1 = lineV1;
// The refractor velocity the made-up travel times are expected to give back; tolerances below are
// fractions of it.
constexpr double v2 = lineV2;

// Synthetic times are made from a known refractor, run through the command, and the depths it
// reports are compared with the ones that went in.
TEST(DepthsCommand, EveryShotAndGeophoneOfAnSgtFileGiveTheBendingRefractor) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    const std::string model = flatModelFile(folder.path());
    // With the model the refractor bends; the fit's plane layers fit a flat one.
    for (const bool withModel : {true, false}) {
        // The expected depth has to be the same function that makes the times, so both are
        // switched together by this one choice.
        const Depth trueDepth = withModel ? bendingDepth : flatDepth;
        writeText(sgt, manyShotFile([](double) { return 0.0; }, trueDepth));
        std::vector<std::string> arguments{sgt.string(), "--format", "json"};
        // Without the option the command has to find its layers from the picks themselves.
        if (withModel) arguments.insert(arguments.end(), {"--model", model});
        const auto run = runCommand(depthsCommand, arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        const auto json = nlohmann::json::parse(run.out);
        ASSERT_EQ(json["refractors"].size(), 1u);
        EXPECT_EQ(json["refractors"][0]["method"], "delay times");
        EXPECT_NEAR(json["refractors"][0]["velocity"].get<double>(), v2, 0.001 * v2);
        ASSERT_EQ(json["geophones"].size(), 48u) << "with model " << withModel;
        std::size_t compared = 0;
        for (const auto& geophone : json["geophones"]) {
            // A geophone may have no depth, given as null; it still has its row, which is why 48
            // are required above whatever their depths.
            if (geophone["depths"][0].is_null()) continue;
            const double x = geophone["x"].get<double>();
            EXPECT_NEAR(geophone["depths"][0].get<double>(), trueDepth(x), 0.01 * trueDepth(x))
                << "x = " << x << ", with model " << withModel;
            ++compared;
        }
        // Nulls are skipped, so without this floor a run that found no depth at all would pass the
        // loop.
        EXPECT_GE(compared, 40u);
    }
}

TEST(DepthsCommand, ElevationsShiftTheRefractorByExactlyTheGeophoneElevations) {
    testing::TemporaryDirectory folder;
    const auto flat = folder.path() / "flat.sgt";
    const auto hilly = folder.path() / "hilly.sgt";
    // A slope with a wave on it: 123 m at x = 0, where the cosine is 1. No two stretches of ground
    // are alike, so an elevation given to the wrong geophone would show.
    const auto height = [](double x) { return 120.0 + 0.05 * x + 3.0 * std::cos(x / 25.0); };
    writeText(flat, manyShotFile([](double) { return 0.0; }));
    writeText(hilly, manyShotFile(height));
    const std::string model = flatModelFile(folder.path());
    // Both runs use the same model, so the ground is the only thing that differs between them.
    const auto a = runCommand(depthsCommand, {flat.string(), "--model", model, "--format", "json"});
    const auto b =
        runCommand(depthsCommand, {hilly.string(), "--model", model, "--format", "json"});
    ASSERT_EQ(a.status, 0) << a.errors;
    ASSERT_EQ(b.status, 0) << b.errors;
    const auto ja = nlohmann::json::parse(a.out)["geophones"];
    const auto jb = nlohmann::json::parse(b.out)["geophones"];
    ASSERT_EQ(ja.size(), jb.size());
    for (std::size_t g = 0; g < ja.size(); ++g) {
        const double x = ja[g]["x"].get<double>();
        // Positions and elevations are given to the millimetre.
        EXPECT_NEAR(jb[g]["elevation"].get<double>(), height(x), 5e-4);
        // Depths are measured from the ground at each geophone, so they must be equal to the last
        // digit, nulls included.
        EXPECT_EQ(ja[g]["depths"], jb[g]["depths"]);
        if (ja[g]["depths"][0].is_null()) continue;
        // The flat line lies at elevation 0, so the difference of the refractor elevations is the
        // ground's height itself. Each value is rounded to the millimetre, up to 0.5 mm off, and
        // two of them allow 1 mm.
        EXPECT_NEAR(jb[g]["refractor_elevations"][0].get<double>() -
                        ja[g]["refractor_elevations"][0].get<double>(),
                    height(x), 1e-3);
    }
}

TEST(DepthsCommand, AReversedPairOfAnSgtFileKeepsItsGeophonesElevations) {
    testing::TemporaryDirectory folder;
    const auto hilly = folder.path() / "hilly.sgt";
    const auto height = [](double x) { return 120.0 + 0.05 * x + 3.0 * std::cos(x / 25.0); };
    writeText(hilly, manyShotFile(height));
    // Naming two shots and a range reduces the file to one reversed pair, and the method changes
    // from delay times to plus-minus.
    const auto run =
        runCommand(depthsCommand,
                   {hilly.string(), "--model", flatModelFile(folder.path()), "--forward-shot",
                    "-10", "--reverse-shot", "245", "--geophones", "0:115", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["refractors"][0]["method"], "plus-minus");
    // Geophones 5 m apart from 0 to 115 make 24, half of the file's 48.
    ASSERT_EQ(json["geophones"].size(), 24u);
    // Positions are the file's own, whatever the options.
    EXPECT_EQ(json["shots"], nlohmann::json::parse("[-10.0, 245.0]"));
    // Elevations must survive the cut to a pair: each is looked up by the x the command reports,
    // so a shift of the rows against the heights would fail.
    for (const auto& geophone : json["geophones"])
        EXPECT_NEAR(geophone["elevation"].get<double>(), height(geophone["x"].get<double>()), 5e-4);
}

TEST(DepthsCommand, PositionsKeepTheirFrameAndEveryDigit) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    const std::string model = flatModelFile(folder.path());
    const std::string flat = manyShotFile([](double) { return 0.0; });
    const double c = std::sqrt(0.5);
    const struct {
        const char* name;
        // Turns a position along the line into the text of the sensor's horizontal coordinates,
        // while the travel times stay those of the original line.
        std::function<std::string(double)> position;
        double origin;  // the reported position of x = 0
    } cases[] = {
        // UTM-sized eastings along x: printed as given, to the millimetre.
        {"eastings", [](double x) { return std::to_string(5499995.37 + x) + " 0"; }, 5499995.37},
        // A line at 45 degrees in UTM coordinates, measured along itself from its first sensor
        // at x = -10.
        {"at 45 degrees",
         [c](double x) {
             std::ostringstream text;
             // The default of six significant digits would write 5500030.37 as 5.50003e+06 and
             // lose the spacing of the geophones; twelve keep well below a millimetre.
             text.precision(12);
             text << 512000.25 + c * x << " " << 5500030.37 + c * x;
             return text.str();
         },
         10.0},
    };
    // A line of real coordinates has its heights in z (a z of 0 throughout leaves y the height).
    const std::string level = manyShotFile([](double) { return 100.0; });
    for (const auto& k : cases) {
        writeText(sgt, withPositions(level, k.position));
        const auto run =
            runCommand(depthsCommand, {sgt.string(), "--model", model, "--format", "json"});
        ASSERT_EQ(run.status, 0) << k.name << run.errors;
        const auto json = nlohmann::json::parse(run.out);
        EXPECT_NEAR(json["refractors"][0]["velocity"].get<double>(), v2, 0.002 * v2) << k.name;
        std::size_t compared = 0;
        for (std::size_t g = 0; g < 48; ++g) {
            const auto& geophone = json["geophones"][g];
            // The origin shifts the whole line: in the 45 degree case the first sensor stands 10 m
            // before the first geophone, so geophones 0 and 1 are reported at 10 and 15.
            EXPECT_NEAR(geophone["x"].get<double>(), k.origin + 5.0 * double(g), 1e-3) << k.name;
            if (geophone["depths"][0].is_null()) continue;
            // The true depth is taken at the line's own x, 5 m per geophone, not at the reported
            // one, because the refractor was defined in that frame.
            EXPECT_NEAR(geophone["depths"][0].get<double>(), bendingDepth(5.0 * double(g)), 0.1)
                << k.name << " at " << g;
            ++compared;
        }
        EXPECT_GE(compared, 40u) << k.name;
    }
    // Relies on the eastings being the first case; reordering the table would change the position
    // looked for below.
    writeText(sgt, withPositions(flat, cases[0].position));
    const auto text = runCommand(depthsCommand, {sgt.string(), "--model", model});
    // The second geophone, 5499995.37 + 5. The newline and the indent tie the number to the start
    // of a row, and a table rounding to fewer digits would not contain it.
    EXPECT_NE(text.out.find("\n  5500000.37 "), std::string::npos) << text.out;
}

TEST(DepthsCommand, TextAndCsvHoldOneRowPerGeophone) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    writeText(sgt, manyShotFile([](double) { return 0.0; }));
    const std::string model = flatModelFile(folder.path());
    const auto csv = runCommand(depthsCommand, {sgt.string(), "--model", model, "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.errors;
    EXPECT_TRUE(
        csv.out.starts_with("x,elevation,depth_1,depth_error_1,elevation_1,picks_1,note_1\n"));
    // One heading and 48 geophones make 49 lines, so a geophone without a depth must keep its row
    // here too.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 49);
    // With no --format the command writes text; its refractor heading names the layer below, the
    // method and the velocity.
    const auto text = runCommand(depthsCommand, {sgt.string(), "--model", model});
    ASSERT_EQ(text.status, 0) << text.errors;
    EXPECT_NE(text.out.find("Refractor 1 (top of layer 2), delay times: V2 = 2.0000"),
              std::string::npos)
        << text.out;
}

TEST(DepthsCommand, BadInputIsRefusedInWords) {
    testing::TemporaryDirectory folder;
    // The example file holds two layers and shots at 0 and 110, which the cases count on: a branch
    // at 55 finds no shot, and three velocities are one too many.
    const std::string ptf = std::string(QUENTARO_TEST_DATA) + "/../../examples/TWOLAYER.PTF";
    const struct {
        std::vector<std::string> arguments;
        // 2 for arguments that cannot be read or do not fit and for a file that cannot be opened;
        // 1 when a well-formed choice cannot be met by the picks, as with a shot that is not
        // there.
        int status;
        // Only a part of the message, searched for and not compared whole, because some messages
        // hold a path that depends on the machine.
        const char* says;
    } cases[] = {
        {{}, 2, "quentaro depths: depths needs one pick file"},
        {{ptf, "--format", "xml"}, 2, "--format takes text, csv or json, not 'xml'"},
        {{ptf, "--plot", "section.txt"}, 2, "--plot takes a file ending in .svg, .png or .pdf"},
        {{ptf, "--branch", "0:10:20"}, 2, "--branch takes SHOT:FROM:TO:LAYER"},
        {{ptf, "--branch", "0:10:20:7"}, 2, "--branch takes SHOT:FROM:TO:LAYER"},
        {{ptf, "--branch", "55:0:100:2"}, 1, "--branch: no shot stands at 55"},
        // Positions as the shot options read them: a float's range, a leading "+".
        {{ptf, "--branch", "0:1e39:20:1"},
         2,
         "quentaro depths: --branch takes SHOT:FROM:TO:LAYER, three positions in metres and a "
         "layer 0 to 4, not '0:1e39:20:1'"},
        // Every pick of both shots to the direct wave leaves the refractor none.
        {{ptf, "--branch", "+110:0:110:1", "--branch", "0:0:110:1"},
         1,
         "TWOLAYER.PTF: refractor 1 is picked from neither shot"},
        {{(folder.path() / "none.PTF").string()}, 2, "none.PTF"},
        {{ptf, "--velocities", "0.5,-2"}, 2, "--velocities takes V1[,V2,...], up to 4 positive"},
        {{ptf, "--velocities", "0.5,1,2,3,4"}, 2, "--velocities takes V1[,V2,...]"},
        {{ptf, "--velocities", "0.4,1.5,3"},
         2,
         "--velocities gives 3 velocities for layers of which there are 2"},
        {{ptf, "--shots", "0"}, 2, "--shots takes X,Y,..., two positions in metres or more"},
        {{ptf, "--table", "picks"}, 2, "--table takes depths or residuals, not 'picks'"},
    };
    for (const auto& c : cases) {
        const auto run = runCommand(depthsCommand, c.arguments);
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // A refusal must not leave half a table on standard output, where a program reading it
        // would take it for a result.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
}  // namespace quentaro
