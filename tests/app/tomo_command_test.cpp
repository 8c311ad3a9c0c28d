// The tomo command on whole files: a small line whose picks follow a velocity gradient, its
// report, grid table and pictures; the times of a grid read back, and of a grid of one velocity
// against the straight ray's; the picks at and before time 0; and the refusals of bad input.
#include "app/tomo_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/command_run.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using testing::runCommand;

// The velocity grows with depth as v0 + gradient * depth: 500 m/s at the surface, 800 m/s at 10 m.
// All synthetic picks come from this ground.
constexpr double v0 = 500.0, gradient = 30.0;  // m/s, m/s per metre

double gradientTime(double offset) {
    // First arrival of a wave that dives and turns back up in such a gradient. For 10 m: asinh(30
    // * 10 / 1000) = 0.2957, times 2 / 30 gives 0.0197 s, a little less than the 0.020 s straight
    // along the surface. The offset must not be negative, or the time would be negative too.
    return 2.0 * std::asinh(gradient * offset / (2.0 * v0)) / gradient;
}

struct Pick {
    int shot;  // sensor numbers, from 1
    int geophone;
    // Seconds, as the file takes them; the command reports milliseconds.
    double timeS;
};

// Sensors 1 to 12 are geophones 2 m apart from 0; 13 and 14 shots 1 m beyond the ends.
std::string lineText(const std::vector<Pick>& picks) {
    std::ostringstream text;
    // The default of six digits would round the times more coarsely than the tests need.
    text.precision(10);
    text << "14\n#x y\n";
    for (int g = 0; g < 12; ++g) text << 2 * g << " 0\n";
    text << "-1 0\n23 0\n" << picks.size() << "\n#s g t err\n";
    for (const Pick& p : picks)
        text << p.shot << " " << p.geophone << " " << p.timeS << " 0.0005\n";
    return text.str();
}

double sensorX(int sensor) {
    // These positions must stay the same as those lineText writes, since the pick times are
    // computed from them: sensor 6 is at 10 m, sensor 12 at 22 m.
    return sensor == 13 ? -1.0 : sensor == 14 ? 23.0 : 2.0 * (sensor - 1);
}

std::vector<Pick> gradientPicks(const std::vector<int>& shots) {
    std::vector<Pick> picks;
    // Picks run through the 12 geophones shot by shot, an order that tests changing single picks
    // rely on. A shot at a geophone, such as 6, also gets a pick at offset 0 with time 0.
    for (const int shot : shots)
        for (int g = 1; g <= 12; ++g)
            picks.push_back({shot, g, gradientTime(std::abs(sensorX(g) - sensorX(shot)))});
    return picks;
}

struct LineFiles {
    testing::TemporaryDirectory folder{"quentaro-tomo"};
    std::string path(const std::string& name) const { return (folder.path() / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name)) << text;
        // Returning the path lets a call stand directly in an argument list. The file is already
        // closed by then, so a command reads all of it.
        return path(name);
    }
};

nlohmann::json jsonOf(const std::string& text) {
    return nlohmann::json::parse(text);
}

std::size_t lineCount(const std::string& text) {
    // Counts line breaks, so a last line without one is not counted.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(TomoCommand, WritesTheReportTheGridTableAndThePictures) {
    const LineFiles files;
    // One shot beyond each end and one within the line, at 10 m: 3 shots times 12 geophones make
    // the 36 picks expected below.
    const std::string line = files.write("line.sgt", lineText(gradientPicks({13, 6, 14})));
    const auto run =
        runCommand(tomoCommand, {line, "--format", "json", "-o", files.path("grid.csv"), "--plot",
                                 files.path("tomogram.svg"), "--plot-times",
                                 files.path("times.png"), "--plot-rays", "--threads", "2"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto json = jsonOf(run.out);
    EXPECT_EQ(json["picks"], 36);
    EXPECT_EQ(json["shots"], 3);
    EXPECT_EQ(json["residuals"].size(), 36u);
    // A chi2 below 1 means that the misfit is, on average, within the errors of the picks.
    EXPECT_LT(json["chi2"].get<double>(), 1.0);
    EXPECT_EQ(json["options"]["threads"], 2);
    const std::string table = testing::fileText(files.path("grid.csv"));
    EXPECT_EQ(table.substr(0, table.find('\n')), "x,z,depth,velocity,coverage");
    // One line for each cell and one for the header.
    EXPECT_EQ(lineCount(table), json["cells"].get<std::size_t>() + 1);
    EXPECT_NE(testing::fileText(files.path("tomogram.svg")).find("<svg"), std::string::npos);
    // A PNG file starts with a byte that is no letter, followed by these three.
    EXPECT_EQ(testing::fileText(files.path("times.png")).substr(1, 3), "PNG");

    // The table read back gives the tomogram's own times at every pick.
    const auto times =
        runCommand(tomoCommand, {line, "--times-of", files.path("grid.csv"), "--format", "json"});
    ASSERT_EQ(times.status, 0) << times.errors;
    const auto given = jsonOf(times.out)["times"];
    ASSERT_EQ(given.size(), 36u);
    for (std::size_t k = 0; k < given.size(); ++k) {
        EXPECT_EQ(given[k]["shot"], json["residuals"][k]["shot"]);
        EXPECT_EQ(given[k]["geophone"], json["residuals"][k]["geophone"]);
        const double computed = json["residuals"][k]["computed_ms"];
        // The tolerance is relative, 0.002 ms at 20 ms. The small fixed part leaves room where the
        // computed time is near 0, as for shot 6 at its own geophone.
        EXPECT_NEAR(given[k]["time_ms"].get<double>(), computed, 1e-4 * computed + 1e-6) << k;
    }
}

// A grid of 1000 m/s, cells of 0.5 m from x = -1 to 23 and 8 m down: the straight ray.
std::string constantGrid(double velocity, double badX = 1e9) {
    // The default badX matches no column, so every cell gets the velocity. A given badX puts 0 in
    // that column in all 16 rows. Comparing x with == works because the centres are multiples of
    // 0.25, which a double holds exactly.
    std::ostringstream text;
    text << "x,z,depth,velocity,coverage\n";
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 48; ++column) {
            const double x = -0.75 + 0.5 * column, z = -0.25 - 0.5 * row;
            text << x << "," << z << "," << -z << "," << (x == badX ? 0.0 : velocity) << ",1\n";
        }
    return text.str();
}

TEST(TomoCommand, GivesTheTimesOfAGridOfOneVelocity) {
    const LineFiles files;
    // These pick times follow the gradient, 19.7 ms at 10 m where the grid gives 10 ms, so the
    // times expected below can only come from the grid.
    const std::string line = files.write("line.sgt", lineText(gradientPicks({13, 14})));
    const std::string grid = files.write("grid.csv", constantGrid(1000.0));
    const auto run = runCommand(tomoCommand, {line, "--times-of", grid, "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto json = jsonOf(run.out);
    for (const auto& t : json["times"]) {
        const double offset = std::abs(t["geophone"].get<double>() - t["shot"].get<double>());
        // At 1000 m/s a metre takes a millisecond, so the offset in metres is also the time
        // expected in milliseconds. Both shots stand at least 1 m from any geophone, so the
        // tolerance of half a percent never shrinks to 0.
        EXPECT_NEAR(t["time_ms"].get<double>(), offset, 0.005 * offset) << t.dump();
    }
}

TEST(TomoCommand, KeepsPicksNearTimeZeroOnlyWhereAWaveCouldHaveCome) {
    const LineFiles files;
    // Shots 1 and 12 stand at the end geophones. Index 0 is shot 1 at its own geophone, index 5
    // the same shot at geophone 6, at 10 m.
    std::vector<Pick> picks = gradientPicks({1, 12});
    picks[0].timeS = -0.0003;  // at its own shot: plausible
    picks[5].timeS = -0.002;   // 10 m from its shot: not
    const auto run =
        runCommand(tomoCommand, {files.write("line.sgt", lineText(picks)), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // One of the 24 picks is left out and the run still succeeds. The notice goes to the error
    // stream, so the JSON stays readable.
    EXPECT_EQ(jsonOf(run.out)["picks"], 23);
    EXPECT_NE(run.errors.find("line.sgt line 24: pick left out: t = -2.000 ms at 10 m from its "
                              "shot, before any wave could come"),
              std::string::npos)
        << run.errors;
}

TEST(TomoCommand, StartsFromAndComparesWithALayerModel) {
    const LineFiles files;
    const std::string line = files.write("line.sgt", lineText(gradientPicks({13, 14})));
    // The model's 12 geophones at a spacing of 2 m match the line's own.
    const std::string model =
        files.write("model.toml",
                    "units = \"m\"\nvelocities = [0.5, 1.0]\nthickness_a = [3.0]\n"
                    "thickness_b = [4.0]\nspacing = 2.0\ngeophones = 12\n");
    const auto run = runCommand(tomoCommand, {line, "--start", model, "--compare", model, "--plot",
                                              files.path("t.pdf"), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The search stops before the model's path, which depends on the temporary folder.
    EXPECT_NE(jsonOf(run.out)["options"]["start"].get<std::string>().find("the 2 layers of"),
              std::string::npos);
    EXPECT_EQ(testing::fileText(files.path("t.pdf")).substr(0, 5), "%PDF-");
}

// The rays, a model's interfaces and the delay-time depths are drawn only when asked for.
TEST(TomoCommand, DrawsTheRaysAndTheComparisonsWhenAskedFor) {
    const LineFiles files;
    const std::string line = files.write("line.sgt", lineText(gradientPicks({13, 6, 14})));
    const std::string model =
        files.write("model.toml",
                    "units = \"m\"\nvelocities = [0.5, 1.0]\nthickness_a = [3.0]\n"
                    "thickness_b = [4.0]\nspacing = 2.0\ngeophones = 12\n");
    // Every call writes the same t.svg, so its text is returned before the next call replaces it.
    // The status is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    const auto picture = [&](const std::vector<std::string>& options) {
        std::vector<std::string> arguments{line, "--plot", files.path("t.svg")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const auto run = runCommand(tomoCommand, arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        return testing::fileText(files.path("t.svg"));
    };
    const std::string plain = picture({});
    // 36 rays of many points each.
    EXPECT_GT(picture({"--plot-rays"}).size(), plain.size() + 36 * 100);
    const std::string compared = picture({"--compare", model});
    // The plain picture must hold no dashed line, or finding one in the compared picture would
    // prove nothing.
    EXPECT_EQ(plain.find("stroke-dasharray"), std::string::npos);
    EXPECT_NE(compared.find("stroke-dasharray"), std::string::npos);
}

TEST(TomoCommand, RefusesWhatGivesNoTomogramWithItsReason) {
    const LineFiles files;
    // Both shots stand beyond the ends, so with every time set to 0 these picks lie at offsets of
    // 1 m or more and none is positive.
    std::vector<Pick> late = gradientPicks({13, 14});
    for (Pick& p : late) p.timeS = 0.0;
    const struct {
        std::vector<std::string> arguments;
        // 1 where the picks can be read but give no tomogram, 2 where an option or a file is not
        // usable.
        int status;
        std::string message;
    } cases[] = {
        {{files.write("one.sgt", lineText(gradientPicks({13})))},
         1,
         "one.sgt: the picks are of one shot, at x = -1: a tomogram needs shots from two places "
         "at least"},
        {{files.write("zero.sgt", lineText(late))}, 1, "zero.sgt: no pick has a positive time"},
        {{files.write("line.sgt", lineText(gradientPicks({13, 14}))), "--times-of",
          files.write("bad.csv", constantGrid(1000.0, 4.25))},
         2,
         "bad.csv line 12: the cell at x = 4.25, z = -0.25 has the velocity 0, which is not "
         "positive"},
        {{files.write("pair.PTF", "0,0,10\r\n"), "--format", "json"},
         2,
         "pair.PTF: tomo reads the shots and geophones of an .sgt file"},
        {{"x.sgt", "--error", "0:0"}, 2, "--error takes ABS_MS:REL"},
        {{"x.sgt", "--velocity-bounds", "900:300"}, 2, "--velocity-bounds takes MIN:MAX"},
        {{"x.sgt", "--threads", "0"}, 2, "--threads takes a whole number from 1 to 1000"},
        {{"x.sgt", "--cell", "-1"}, 2, "--cell takes a positive number"},
    };
    for (const auto& c : cases) {
        const auto run = runCommand(tomoCommand, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // A refusal leaves standard output empty, even where JSON was asked for.
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
}

}  // namespace
}  // namespace quentaro
