// The fit's report in units: velocities with their errors and per second, depths and dips,
// what is not determined, the outliers, the JSON object's keys, and the units of an .sgt file
// carried into the report and the model file.
#include "report/fit_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/fit_command.h"
#include "support/command_run.h"
#include "support/synthetic_picks.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

TEST(FitReport, AVelocityLineCarriesItsErrorAndItsValuePerSecond) {
    const struct {
        std::size_t layer;
        double value;
        double error;
        std::string units;
        std::string undetermined;
        std::string line;
    } cases[] = {
        {2, 0.3661, 0.0121, "m", "", "V2 = 0.366 \u00b1 0.012 m/ms (366 m/s)\n"},
        {1, 1.5, 0.25, "ft", "", "V1 = 1.500 \u00b1 0.250 ft/ms (1500 ft/s)\n"},
        {4, 8.2, 9.1, "m", "not determined",
         "V4 = 8.200 \u00b1 9.100 m/ms (8200 m/s), not determined\n"},
        {3, 2.0, std::numeric_limits<double>::infinity(), "units", "not determined",
         "V3 = 2.000 units/ms (2000 units/s), not determined\n"},
        {4, 10.0, 0.001, "m", "not determined (at the bound)",
         "V4 = 10.000 \u00b1 0.001 m/ms (10000 m/s), not determined (at the bound)\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velocityLine(c.layer, c.value, c.error, c.units, c.undetermined), c.line);
}

class FitReportRun : public ::testing::Test {
  protected:
    std::string pickFile(const PickRows& rows) {
        const std::string path = (directory_.path() / "picks.PTF").string();
        std::ofstream(path, std::ios::binary) << testing::pickFileBytesOf(rows);
        return path;
    }
    std::string path(const std::string& name) const { return (directory_.path() / name).string(); }

  private:
    testing::TemporaryDirectory directory_;
};

// Picks of 2 layers fitted with 3: what the third layer leaves undetermined is named on
// standard error and in the report, and the model is given.
TEST_F(FitReportRun, WhatIsNotDeterminedIsSaid) {
    const auto survey = testing::syntheticSurvey(2, 1);
    const testing::CommandRun run =
        testing::runCommand(fitCommand, {pickFile(survey.picks), "--layers", "3"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::size_t warning = run.errors.find("quentaro: fit: ");
    ASSERT_NE(warning, std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("not determined", warning), std::string::npos) << run.errors;
    const std::size_t named = run.out.find("Not determined: ");
    ASSERT_NE(named, std::string::npos) << run.out;
    // Each value named there is marked where the report gives it.
    const std::string first =
        run.out.substr(named + 16, run.out.find_first_of(" \n", named + 16) - named - 16);
    const bool velocity = first[0] == 'V';
    EXPECT_NE(run.out.find(velocity ? "units/s), not determined\n" : " (not determined)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Base of layer 2: dip"), std::string::npos) << run.out;
}

// One pick 30 ms late: listed among the outliers with its residual, the model unmoved.
TEST_F(FitReportRun, OutliersAreListedWithTheirResiduals) {
    auto survey = testing::syntheticSurvey(3, 2);
    survey.picks[9].forwardTime += 30.0f;
    const testing::CommandRun run =
        testing::runCommand(fitCommand, {pickFile(survey.picks), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto json = nlohmann::ordered_json::parse(run.out);
    ASSERT_EQ(json["outliers"].size(), 1u) << run.out;
    EXPECT_EQ(json["outliers"][0]["geophone"], 10);
    EXPECT_EQ(json["outliers"][0]["shot"], "forward");
    EXPECT_NEAR(json["outliers"][0]["residual_ms"].get<double>(), 30.0, 0.01);
    EXPECT_EQ(json["layers"], 3);
}

TEST_F(FitReportRun, TheJsonObjectHasTheKeysOfItsManual) {
    const auto survey = testing::syntheticSurvey(3, 3);
    const testing::CommandRun run =
        testing::runCommand(fitCommand, {pickFile(survey.picks), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto json = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    const std::vector<std::string> expected{
        "layers",         "geometry",           "rms_ms",      "robust_scale_ms",
        "scatter_ms",     "plane_note",         "unexplained", "largest_ms",
        "velocities",     "velocity_errors",    "thickness_a", "thickness_a_errors",
        "thickness_b",    "thickness_b_errors", "dips_deg",    "first_arrivals",
        "not_determined", "at_bound",           "outliers",    "candidates",
        "warnings"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(json["layers"].is_number_integer());
    ASSERT_EQ(json["first_arrivals"].size(), 3u);
    int counted = 0;
    for (const auto& perLayer : json["first_arrivals"])
        for (const auto& count : perLayer) {
            EXPECT_TRUE(count.is_number_integer());
            counted += count.get<int>();
        }
    EXPECT_EQ(counted, 46);  // every pick but the two at the shots' own geophones
    EXPECT_EQ(json["velocities"].size(), 3u);
    EXPECT_EQ(json["thickness_a_errors"].size(), 2u);
    EXPECT_EQ(json["dips_deg"].size(), 2u);
    ASSERT_EQ(json["candidates"].size(), 4u);
    for (const auto& c : json["candidates"]) {
        EXPECT_EQ(std::vector<std::string>({"layers", "robust_misfit", "taken", "why"}), [&c] {
            std::vector<std::string> k;
            for (const auto& [key, value] : c.items()) k.push_back(key);
            return k;
        }());
        EXPECT_EQ(c["taken"].get<bool>(), c["layers"] == 3) << c;
        EXPECT_EQ(c["why"].get<std::string>().empty(), c["taken"].get<bool>()) << c;
    }
}

// An .sgt file's positions are metres: the report and the model file written say so.
TEST_F(FitReportRun, AnSgtFilesUnitsAreMetresInTheReportAndTheModelFile) {
    const std::string sgt = std::string(QUENTARO_TEST_DATA) + "/sgt/wide_spread.sgt";
    const testing::CommandRun run = testing::runCommand(
        fitCommand, {sgt, "--geophones", "0:115", "--layers", "2", "-o", path("fit.toml")});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.out.find("V2 = 2.000 \u00b1 0.000 m/ms (2000 m/s)\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" m below A, "), std::string::npos) << run.out;
    std::ifstream file(path("fit.toml"));
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("units = \"m\""), std::string::npos) << text.str();
}

// Geophones whose heights differ by more than 2 % of the spread: the flat surface of the
// model is said not to hold them, on standard error, in the report and among the JSON's
// warnings; 1 m over a spread of 60 m is within it.
TEST_F(FitReportRun, ReliefBeyondTwoPerCentOfTheSpreadIsSaid) {
    const auto sgt = [this](const std::string& name, const std::string& heights) {
        std::istringstream values(heights);
        std::string text = "8 # shot/geophone points\n#x y\n";
        for (const std::string x : {"0", "10", "20", "30", "40", "50", "-5", "55"}) {
            std::string height;
            values >> height;
            text += x + " " + height + "\n";
        }
        text += "12 # measurements\n#s g t\n";
        for (int g = 1; g <= 6; ++g) {
            text += "7 " + std::to_string(g) + " " + std::to_string(0.0005 * (10 * g - 5)) + "\n";
            text += "8 " + std::to_string(g) + " " + std::to_string(0.0005 * (55 - 10 * (g - 1))) +
                    "\n";
        }
        const std::string file = path(name);
        std::ofstream(file, std::ios::binary) << text;
        return file;
    };
    const std::string warning = "relief of 5 m along the spread is not in this flat-surface model";
    const testing::CommandRun steep = testing::runCommand(
        fitCommand, {sgt("steep.sgt", "100 101 102 103 104 105 100 105"), "--format", "json"});
    ASSERT_EQ(steep.status, 0) << steep.errors;
    EXPECT_NE(steep.errors.find("quentaro: fit: " + warning + "\n"), std::string::npos)
        << steep.errors;
    const auto json = nlohmann::ordered_json::parse(steep.out);
    EXPECT_NE(std::find(json["warnings"].begin(), json["warnings"].end(), warning),
              json["warnings"].end())
        << steep.out;
    const testing::CommandRun text =
        testing::runCommand(fitCommand, {sgt("steep.sgt", "100 101 102 103 104 105 100 105")});
    EXPECT_NE(text.out.find("Warning: " + warning + "\n"), std::string::npos) << text.out;
    const testing::CommandRun gentle = testing::runCommand(
        fitCommand, {sgt("gentle.sgt", "100 100.2 100.4 100.6 100.8 101 100 101")});
    ASSERT_EQ(gentle.status, 0) << gentle.errors;
    EXPECT_EQ(gentle.errors.find("relief"), std::string::npos) << gentle.errors;
}

}  // namespace
}  // namespace quentaro
