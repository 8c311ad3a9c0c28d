// The depths command on whole files: every shot and geophone of an .sgt file of 48 geophones
// and 7 shots, with and without a model, its elevations, the pictures in real viewers, and the
// refusals of bad input.
#include "app/depths_command.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "depths/survey_building.h"
#include "exchange/model_file_store.h"
#include "exchange/sgt_reader.h"
#include "figures/figure_page.h"
#include "figures/fit_figure.h"
#include "figures/section_figure.h"
#include "figures/times_figure.h"
#include "fit/layer_fit.h"
#include "support/command_run.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using testing::runCommand;

constexpr double v1 = 0.5;  // units per ms
constexpr double v2 = 2.0;

// The depth of the refractor, bending along the line; or flat.
double bendingDepth(double x) {
    return 10.0 + 2.0 * std::sin(x / 40.0);
}
double flatDepth(double) {
    return 10.0;
}
using Depth = double (*)(double);

double delayAt(Depth depth, double x) {
    return depth(x) * std::sqrt(1.0 / (v1 * v1) - 1.0 / (v2 * v2));
}

// 48 geophones 5 m apart with heights `elevation(x)`, shots at 5 of them and 2 beyond the ends;
// each pick the earlier of the direct wave and the head wave t = a_s + a_g + d / V2.
template <class Elevation>
std::string manyShotFile(Elevation elevation, Depth depth = bendingDepth) {
    std::vector<double> sensors;
    for (int g = 0; g < 48; ++g) sensors.push_back(5.0 * g);
    sensors.push_back(-10.0);
    sensors.push_back(245.0);
    const std::vector<std::size_t> shots{48, 8, 16, 24, 32, 40, 49};
    std::ostringstream text;
    text.precision(10);
    text << sensors.size() << "\n#x y z\n";
    for (double x : sensors) text << x << " 0 " << elevation(x) << "\n";
    std::ostringstream picks;
    picks.precision(10);
    std::size_t count = 0;
    for (std::size_t s : shots)
        for (std::size_t g = 0; g < 48; ++g) {
            const double d = std::abs(sensors[g] - sensors[s]);
            if (d < 1.0) continue;
            const double shotDelay = delayAt(depth, std::clamp(sensors[s], 0.0, 235.0));
            const double head = shotDelay + delayAt(depth, sensors[g]) + d / v2;
            picks << s + 1 << " " << g + 1 << " " << std::min(d / v1, head) << "\n";
            ++count;
        }
    text << count << "\n#s g t/ms\n" << picks.str();
    return text.str();
}

std::string flatModelFile(const std::filesystem::path& folder) {
    ModelParameters p;
    p.unitsLabel = "m";
    setGeophoneCount(p, 24.0f);
    p.geophoneSpacing = 255.0f / 23.0f;
    p.layerVelocity[1] = static_cast<float>(v1);
    p.layerVelocity[2] = static_cast<float>(v2);
    p.layerThickness[1] = {10.0f, 10.0f};
    const std::string path = (folder / "flat.toml").string();
    saveModelFile(path, p, Geometry::classic);
    return path;
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(DepthsCommand, EveryShotAndGeophoneOfAnSgtFileGiveTheBendingRefractor) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    const std::string model = flatModelFile(folder.path());
    // With the model the refractor bends; the fit's plane layers fit a flat one.
    for (const bool withModel : {true, false}) {
        const Depth trueDepth = withModel ? bendingDepth : flatDepth;
        writeText(sgt, manyShotFile([](double) { return 0.0; }, trueDepth));
        std::vector<std::string> arguments{sgt.string(), "--format", "json"};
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
            if (geophone["depths"][0].is_null()) continue;
            const double x = geophone["x"].get<double>();
            EXPECT_NEAR(geophone["depths"][0].get<double>(), trueDepth(x), 0.01 * trueDepth(x))
                << "x = " << x << ", with model " << withModel;
            ++compared;
        }
        EXPECT_GE(compared, 40u);
    }
}

TEST(DepthsCommand, ElevationsShiftTheRefractorByExactlyTheGeophoneElevations) {
    testing::TemporaryDirectory folder;
    const auto flat = folder.path() / "flat.sgt";
    const auto hilly = folder.path() / "hilly.sgt";
    const auto height = [](double x) { return 120.0 + 0.05 * x + 3.0 * std::cos(x / 25.0); };
    writeText(flat, manyShotFile([](double) { return 0.0; }));
    writeText(hilly, manyShotFile(height));
    const std::string model = flatModelFile(folder.path());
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
        EXPECT_EQ(ja[g]["depths"], jb[g]["depths"]);
        if (ja[g]["depths"][0].is_null()) continue;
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
    const auto run =
        runCommand(depthsCommand,
                   {hilly.string(), "--model", flatModelFile(folder.path()), "--forward-shot",
                    "-10", "--reverse-shot", "245", "--geophones", "0:115", "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["refractors"][0]["method"], "plus-minus");
    ASSERT_EQ(json["geophones"].size(), 24u);
    // Positions are the file's own, whatever the options.
    EXPECT_EQ(json["shots"], nlohmann::json::parse("[-10.0, 245.0]"));
    for (const auto& geophone : json["geophones"])
        EXPECT_NEAR(geophone["elevation"].get<double>(), height(geophone["x"].get<double>()), 5e-4);
}

// The sensor lines of a file rewritten: "x 0 z" becomes `position(x)` and z.
std::string withPositions(const std::string& file,
                          const std::function<std::string(double)>& position) {
    std::istringstream in(file);
    std::ostringstream out;
    out.precision(12);
    std::string line;
    std::getline(in, line);
    const int sensors = std::stoi(line);
    out << line << "\n";
    std::getline(in, line);
    out << line << "\n";
    for (int i = 0; i < sensors; ++i) {
        std::getline(in, line);
        std::istringstream values(line);
        double x = 0, y = 0, z = 0;
        values >> x >> y >> z;
        out << position(x) << " " << z << "\n";
    }
    out << in.rdbuf();
    return out.str();
}

TEST(DepthsCommand, PositionsKeepTheirFrameAndEveryDigit) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    const std::string model = flatModelFile(folder.path());
    const std::string flat = manyShotFile([](double) { return 0.0; });
    const double c = std::sqrt(0.5);
    const struct {
        const char* name;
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
            EXPECT_NEAR(geophone["x"].get<double>(), k.origin + 5.0 * double(g), 1e-3) << k.name;
            if (geophone["depths"][0].is_null()) continue;
            EXPECT_NEAR(geophone["depths"][0].get<double>(), bendingDepth(5.0 * double(g)), 0.1)
                << k.name << " at " << g;
            ++compared;
        }
        EXPECT_GE(compared, 40u) << k.name;
    }
    writeText(sgt, withPositions(flat, cases[0].position));
    const auto text = runCommand(depthsCommand, {sgt.string(), "--model", model});
    EXPECT_NE(text.out.find("\n  5500000.37 "), std::string::npos) << text.out;
}

// The depth of a delay a under a layer of velocity v over one of V, written out here.
double depthOfDelay(double a, double v, double V) {
    return a * v * V / std::sqrt(V * V - v * v);
}

// A shot at every one of 30 geophones, the picks of one of them 10 % late: each pair with it
// whose 10 % is above 2 ms differs; the first 20 are named and the rest counted.
TEST(DepthsCommand, ManyMismatchedPairsAreNamedUpToTwentyAndCounted) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "dense.sgt";
    std::ostringstream text;
    text << "30\n#x y z\n";
    for (int g = 0; g < 30; ++g) text << 5 * g << " 0 0\n";
    text << 30 * 29 << "\n#s g t/ms\n";
    for (int s = 0; s < 30; ++s)
        for (int g = 0; g < 30; ++g) {
            if (g == s) continue;
            const double d = 5.0 * std::abs(g - s);
            const double t = std::min(d / v1, 2.0 * delayAt(flatDepth, 0.0) + d / v2);
            text << s + 1 << " " << g + 1 << " " << t * (s == 7 ? 1.1 : 1.0) << "\n";
        }
    writeText(sgt, text.str());
    std::size_t differing = 0;
    for (int s = 0; s < 30; ++s) {
        const double d = 5.0 * std::abs(s - 7);
        const double t = std::min(d / v1, 2.0 * delayAt(flatDepth, 0.0) + d / v2);
        differing += s != 7 && 0.1 * t > 2.0 ? 1 : 0;
    }
    ASSERT_GT(differing, 20u);
    const auto run =
        runCommand(depthsCommand, {sgt.string(), "--model", flatModelFile(folder.path())});
    EXPECT_EQ(run.status, 0) << run.errors;
    std::size_t named = 0;
    for (std::size_t at = run.errors.find("the reciprocal times of the shots at x = ");
         at != std::string::npos; at = run.errors.find("the reciprocal times of the shots", at + 1))
        ++named;
    EXPECT_EQ(named, 20u) << run.errors;
    EXPECT_NE(run.errors.find("warning: " + std::to_string(differing - 20) +
                              " more pairs of shots whose reciprocal times differ"),
              std::string::npos)
        << run.errors;
}

TEST(DepthsCommand, HeldVelocitiesAndChosenShotsAreTheOnesUsed) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    writeText(sgt, manyShotFile([](double) { return 0.0; }));
    const std::string model = flatModelFile(folder.path());
    const auto json = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments{sgt.string(), "--model", model, "--format", "json"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const auto run = runCommand(depthsCommand, arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        return nlohmann::json::parse(run.out.empty() ? "{}" : run.out);
    };
    const auto plain = json({});
    // An overburden velocity held: the delays stand, the depths follow the textbook formula.
    const auto slower = json({"--velocities", "0.45"});
    EXPECT_EQ(slower["top_velocity"], 0.45);
    const double found = plain["refractors"][0]["velocity"].get<double>();
    std::size_t compared = 0;
    for (std::size_t g = 0; g < 48; ++g) {
        const auto& a = plain["geophones"][g]["depths"][0];
        const auto& b = slower["geophones"][g]["depths"][0];
        if (a.is_null() || b.is_null()) continue;
        const double delay = a.get<double>() / depthOfDelay(1.0, v1, found);
        EXPECT_NEAR(b.get<double>(), depthOfDelay(delay, 0.45, found), 1e-4) << g;
        ++compared;
    }
    EXPECT_GE(compared, 40u);
    // So too for a reversed pair, whose geophones picked from one shot take that shot's delay
    // from the model: the delay is what the picks show, whatever the velocity above it.
    const std::string ptf = std::string(QUENTARO_TEST_DATA) + "/../../examples/TWOLAYER.PTF";
    const auto pairOf = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments{ptf, "--format", "json"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const auto run = runCommand(depthsCommand, arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        return nlohmann::json::parse(run.out.empty() ? "{}" : run.out);
    };
    const auto pair = pairOf({});
    const auto slowerPair = pairOf({"--velocities", "0.45"});
    const double pairVelocity = pair["refractors"][0]["velocity"].get<double>();
    std::size_t pairCompared = 0;
    for (std::size_t g = 0; g < 12; ++g) {
        if (pair["geophones"][g]["depths"][0].is_null()) continue;
        ++pairCompared;
        const double a = pair["geophones"][g]["depths"][0].get<double>();
        EXPECT_NEAR(slowerPair["geophones"][g]["depths"][0].get<double>(),
                    a * depthOfDelay(1.0, 0.45, pairVelocity) /
                        depthOfDelay(1.0, pair["top_velocity"].get<double>(), pairVelocity),
                    1e-4)
            << g;
    }
    EXPECT_GE(pairCompared, 8u);
    // The refractor's velocity held too.
    const auto held = json({"--velocities", "0.5,2.2"});
    EXPECT_EQ(held["refractors"][0]["velocity"], 2.2);
    EXPECT_EQ(held["refractors"][0]["velocity_held"], true);
    // Two shots of the seven: the plus-minus method, in the file's positions.
    const auto two = json({"--shots", "-10,245"});
    EXPECT_EQ(two["shots"], nlohmann::json::parse("[-10.0, 245.0]"));
    EXPECT_EQ(two["refractors"][0]["method"], "plus-minus");
    const auto refused =
        runCommand(depthsCommand, {sgt.string(), "--model", model, "--shots", "-10,77"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("--shots: no shot stands at x = 77"), std::string::npos)
        << refused.errors;
}

TEST(DepthsCommand, TheResidualTableShowsThePickThatIsOut) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    std::string text = manyShotFile([](double) { return 0.0; });
    // The pick of the shot at x = 120 (sensor 25) at the geophone at x = 200 (sensor 41), 6 ms
    // late.
    const auto at = text.find("\n25 41 ");
    ASSERT_NE(at, std::string::npos);
    const auto end = text.find('\n', at + 1);
    const double time = std::stod(text.substr(at + 7, end - at - 7));
    text.replace(at + 7, end - at - 7, std::to_string(time + 6.0));
    writeText(sgt, text);
    const auto run =
        runCommand(depthsCommand, {sgt.string(), "--model", flatModelFile(folder.path()), "--table",
                                   "residuals", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::istringstream rows(run.out);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "refractor,shot_x,geophone_x,time,computed,residual");
    double largest = 0.0;
    std::string worst;
    std::size_t count = 0;
    while (std::getline(rows, line)) {
        ++count;
        std::vector<double> v;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) v.push_back(std::stod(cell));
        ASSERT_EQ(v.size(), 6u) << line;
        EXPECT_NEAR(v[5], v[3] - v[4], 1e-4) << line;
        if (std::abs(v[5]) > largest) {
            largest = std::abs(v[5]);
            worst = line;
        }
    }
    EXPECT_GT(count, 200u);
    EXPECT_TRUE(worst.starts_with("1,120,200,")) << worst;
    EXPECT_GT(largest, 4.0);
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
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 49);
    const auto text = runCommand(depthsCommand, {sgt.string(), "--model", model});
    ASSERT_EQ(text.status, 0) << text.errors;
    EXPECT_NE(text.out.find("Refractor 1 (top of layer 2), delay times: V2 = 2.0000"),
              std::string::npos)
        << text.out;
}

TEST(DepthsCommand, BadInputIsRefusedInWords) {
    testing::TemporaryDirectory folder;
    const std::string ptf = std::string(QUENTARO_TEST_DATA) + "/../../examples/TWOLAYER.PTF";
    const struct {
        std::vector<std::string> arguments;
        int status;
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
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(DepthsCommand, AReciprocalMismatchIsWarnedOfWithItsValue) {
    testing::TemporaryDirectory folder;
    const auto ptf = folder.path() / "SKEW.PTF";
    std::string text =
        testing::fileText(std::string(QUENTARO_TEST_DATA) + "/../../examples/TWOLAYER.PTF");
    // The forward shot's pick at the far end, 12 ms late.
    text.replace(text.find("110,105.2"), 9, "110,117.2");
    writeText(ptf, text);
    const auto run = runCommand(depthsCommand, {ptf.string()});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("warning: the reciprocal times of the shots at x = 0 and 110 "
                              "differ: 117.20 ms from the first to the second, 105.20 ms back"),
              std::string::npos)
        << run.errors;
}

// The picks of one shot of many, all late by a share: every pair of shots that see each other
// is checked, and a mismatch beyond both 5 % and 2 ms is named with both times.
TEST(DepthsCommand, EveryPairOfShotsThatSeeEachOtherIsCheckedForReciprocity) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    const std::string model = flatModelFile(folder.path());
    const struct {
        double late;  // share
        std::size_t warnings;
    } cases[] = {{0.08, 4}, {0.04, 0}, {0.0, 0}};
    for (const auto& c : cases) {
        // The shot at x = 80 (sensor 17) sees the shots at 40, 120, 160 and 200.
        std::istringstream in(manyShotFile([](double) { return 0.0; }));
        std::ostringstream out;
        out.precision(10);
        for (std::string line; std::getline(in, line);) {
            std::istringstream values(line);
            int shot = 0, geophone = 0;
            double time = 0;
            if (line.starts_with("17 ") && (values >> shot >> geophone >> time) && values.eof())
                out << shot << " " << geophone << " " << time * (1.0 + c.late) << "\n";
            else
                out << line << "\n";
        }
        writeText(sgt, out.str());
        const auto run = runCommand(depthsCommand, {sgt.string(), "--model", model});
        EXPECT_EQ(run.status, 0) << run.errors;
        std::size_t warned = 0;
        for (std::size_t at = run.errors.find("reciprocal times of the shots at x = ");
             at != std::string::npos;
             at = run.errors.find("reciprocal times of the shots at x = ", at + 1))
            ++warned;
        EXPECT_EQ(warned, c.warnings) << c.late << "\n" << run.errors;
        if (c.warnings > 0) {
            EXPECT_NE(run.errors.find("the shots at x = 40 and 80 differ: "), std::string::npos)
                << run.errors;
        }
    }
}

// The colour at a page point of a picture read back, as 0xRRGGBB.
struct Picture {
    png_image image{};
    std::vector<unsigned char> rgb;
    unsigned at(double x, double y) const {
        const auto column = static_cast<std::size_t>(std::lround(x));
        const auto row = static_cast<std::size_t>(std::lround(y));
        const std::size_t i = 3 * (row * image.width + column);
        return (unsigned(rgb[i]) << 16) | (unsigned(rgb[i + 1]) << 8) | rgb[i + 2];
    }
};

Picture readPicture(const std::string& path) {
    Picture picture;
    picture.image.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_file(&picture.image, path.c_str()), 0) << path;
    picture.image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(picture.image));
    EXPECT_NE(png_image_finish_read(&picture.image, nullptr, picture.rgb.data(), 0, nullptr), 0);
    return picture;
}

bool near(unsigned colour, unsigned expected, int tolerance = 60) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((colour >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

DepthSection smallSection() {
    DepthSection s;
    s.geophoneX = {0, 10, 20, 30, 40};
    s.geophoneElevation = {50, 51, 52, 51, 50};
    s.shotX = {-5, 45};
    s.topVelocity = 0.5;
    SectionRefractor r;
    r.delays.layer = 2;
    r.delays.velocity = 2.0;
    r.delays.picks = {2, 2, 2, 2, 2};
    r.depths.depth = {8.0, 9.0, std::nullopt, 11.0, 12.0};
    r.depths.depthError = {0.5, 0.5, 0.0, 0.5, 0.5};
    s.refractors.push_back(r);
    return s;
}

TEST(DepthsPictures, TheSectionOpensInRealViewersWithItsLandmarks) {
    testing::TemporaryDirectory folder;
    const DepthSection section = smallSection();
    const FigureFrame frame = sectionFrameOf(section);
    const auto svg = (folder.path() / "section.svg").string();
    const auto png = (folder.path() / "section.png").string();
    const auto pdf = (folder.path() / "section.pdf").string();
    for (const auto& path : {svg, png, pdf}) writeSectionFigure(section, "m", path);
    const auto rendered = (folder.path() / "svg.png").string();
    ASSERT_EQ(std::system(("rsvg-convert -d 72 -p 72 -o '" + rendered + "' '" + svg + "'").c_str()),
              0);
    const struct {
        std::string path;
        double scale;
    } pictures[] = {{rendered, 1.0}, {png, 2.0}};
    for (const auto& p : pictures) {
        const Picture picture = readPicture(p.path);
        EXPECT_EQ(picture.image.width, static_cast<unsigned>(480 * p.scale)) << p.path;
        const double middle = frame.top + frame.height / 2.0;
        // The left axis is black, the plot inside it white, a refractor point its colour.
        EXPECT_TRUE(near(picture.at(frame.left * p.scale, middle * p.scale), 0x000000, 140))
            << p.path;
        EXPECT_TRUE(
            near(picture.at((frame.left + 5.0) * p.scale, (frame.top + 5.0) * p.scale), 0xFFFFFF))
            << p.path;
        const double x = frame.pageX(30.0);
        const double y = frame.pageY(51.0 - 11.0);
        EXPECT_TRUE(near(picture.at(x * p.scale, y * p.scale), refractorColour(0)))
            << p.path << std::hex << picture.at(x * p.scale, y * p.scale);
        // The geophone without a depth has no point: white between the error bar's ends.
        const double gap = frame.pageY(52.0 - 10.0);
        EXPECT_TRUE(near(picture.at(frame.pageX(20.0) * p.scale, gap * p.scale), 0xFFFFFF, 100))
            << p.path;
    }
    const auto info = (folder.path() / "info.txt").string();
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    const std::string said = testing::fileText(info);
    const auto pages = said.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << said;
    EXPECT_EQ(said.substr(said.find_first_not_of(' ', pages + 6), 2), "1\n") << said;
    EXPECT_NE(said.find("480 x 320 pts"), std::string::npos) << said;
}

TEST(DepthsPictures, TheDistanceAxisSpansTheLineAndTheSurfaceStopsAtItsGeophones) {
    testing::TemporaryDirectory folder;
    const DepthSection section = smallSection();  // geophones 0 to 40, shots at -5 and 45
    const FigureFrame frame = sectionFrameOf(section);
    EXPECT_LE(frame.xMin, -5.0);
    EXPECT_GE(frame.xMax, 45.0);
    EXPECT_LE(frame.xMax - frame.xMin, 1.1 * 50.0);
    const auto png = (folder.path() / "section.png").string();
    writeSectionFigure(section, "m", png);
    const Picture picture = readPicture(png);
    // Between the shot at -5 and the first geophone the surface is not known: no line there.
    const double y = frame.pageY(50.0) * pngScale;
    EXPECT_TRUE(near(picture.at(frame.pageX(-2.5) * pngScale, y), 0xFFFFFF, 60));
    EXPECT_TRUE(
        near(picture.at(frame.pageX(5.0) * pngScale, frame.pageY(50.5) * pngScale), 0x000000, 120));
}

TEST(DepthsPictures, TheTimesPictureShowsEveryShotsPicksAndTheirResiduals) {
    testing::TemporaryDirectory folder;
    const auto sgt = folder.path() / "line.sgt";
    writeText(sgt, manyShotFile([](double) { return 0.0; }));
    const auto png = (folder.path() / "times.png").string();
    const std::string model = flatModelFile(folder.path());
    // Both pictures of one run cannot be one file.
    const auto same = runCommand(
        depthsCommand, {sgt.string(), "--model", model, "--plot", png, "--plot-times", png});
    EXPECT_EQ(same.status, 2) << same.errors;
    const auto run =
        runCommand(depthsCommand, {sgt.string(), "--model", model, "--plot-times", png});
    ASSERT_EQ(run.status, 0) << run.errors;
    const Picture picture = readPicture(png);
    // The picks of the section the command reported, found again: each shot's colour at its
    // picks' places, away from where another shot's pick could cover it.
    DepthSurvey survey = lineSurvey(readSgt(testing::fileText(sgt)).content);
    const TimesFrames frames = timesFramesOf(DepthSection{
        survey.geophoneX, survey.geophoneElevation, survey.shotX, v1, {}, {}, {}, survey.picks});
    std::size_t matched = 0;
    for (const SurveyPick& pick : survey.picks) {
        const double x = frames.times.pageX(survey.geophoneX[pick.geophone]) * pngScale;
        const double y = frames.times.pageY(pick.time) * pngScale;
        matched += near(picture.at(x, y), shotColour(pick.shot, survey.shotX.size()), 40) ? 1 : 0;
    }
    EXPECT_GE(matched, survey.picks.size() / 2) << matched << " of " << survey.picks.size();
    const double zero = frames.residuals.pageY(0.0) * pngScale;
    EXPECT_TRUE(near(picture.at((frames.residuals.left + 2.0) * pngScale, zero), 0x808080, 40));
}

TEST(DepthsPictures, TheFitPictureShowsThePicksOfBothShotsAndTheirResiduals) {
    testing::TemporaryDirectory folder;
    PickRows rows;
    for (int g = 0; g < 12; ++g) {
        const float x = 10.0f * static_cast<float>(g);
        rows.push_back({x, std::min(x / 0.5f, 38.73f + x / 2.0f),
                        std::min((110.0f - x) / 0.5f, 38.73f + (110.0f - x) / 2.0f)});
    }
    rows.front().forwardTime = 0.0f;
    rows.back().reverseTime = 0.0f;
    rows[6].forwardTime += 9.0f;  // an outlier
    ModelParameters spread;
    spread.geophoneSpacing = 10.0f;
    spread.geophoneCount = 12.0f;
    const FitOutcome outcome = fitLayers({rows, spread, Geometry::classic, 2});
    const auto png = (folder.path() / "fit.png").string();
    writeFitFigure(outcome, "m", png);
    const Picture picture = readPicture(png);
    const FitCandidate& fit = outcome.candidates[outcome.chosen];
    const FitFrames frames = fitFramesOf(fit);
    std::size_t outliers = 0;
    for (const PickResidual& r : fit.misfit.residuals) {
        if (!r.onSpread) continue;
        outliers += isOutlier(fit, r) ? 1 : 0;
        if (r.shot != endA || isOutlier(fit, r)) continue;
        const double x = frames.times.pageX(static_cast<double>(r.distance)) * pngScale;
        const double y = frames.times.pageY(static_cast<double>(r.pickTime)) * pngScale;
        EXPECT_TRUE(near(picture.at(x, y), forwardColour)) << r.distance;
    }
    EXPECT_EQ(outliers, 1u);
    // The residual panel's zero line, grey, away from any pick.
    const double zero = frames.residuals.pageY(0.0) * pngScale;
    EXPECT_TRUE(near(picture.at(frames.residuals.pageX(5.0) * pngScale, zero), 0x808080));
}

// The drawing libraries' caches live for the whole test run, as in the program.
class FigureLibraries : public ::testing::Environment {
  public:
    void TearDown() override { releaseFigureLibraries(); }
};
const auto* const figureLibraries = ::testing::AddGlobalTestEnvironment(new FigureLibraries);

}  // namespace
}  // namespace quentaro
