// What the depths command tells beside the depths: the reciprocal times of every pair of shots,
// the velocities held and the shots chosen, and the residual of every pick.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/depths_command.h"
#include "support/command_run.h"
#include "support/depth_lines.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using namespace testing;
using testing::runCommand;

constexpr double v1 = lineV1;
constexpr double v2 = lineV2;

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

}  // namespace
}  // namespace quentaro
