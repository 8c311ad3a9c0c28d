// What the fit command gives for picks of every kind: a count asked for always gives its model;
// picks that follow no travel-time curves get the best candidate's report and picture but no
// model file, and status 1; velocities stay within their bounds, a value at one named; a pick
// time file's spread, which it does not hold, is said; and the README's depth section is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/depths_command.h"
#include "app/fit_command.h"
#include "exchange/model_file_store.h"
#include "support/command_run.h"
#include "support/synthetic_picks.h"
#include "support/temporary_directory.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

class FitOutcomeRun : public ::testing::Test {
  protected:
    std::string pickFile(const std::string& name, const PickRows& rows) {
        const std::string path = this->path(name);
        std::ofstream(path, std::ios::binary) << testing::pickFileBytesOf(rows);
        return path;
    }
    std::string path(const std::string& name) const { return (directory_.path() / name).string(); }

  private:
    testing::TemporaryDirectory directory_;
};

// Times drawn at random follow no curve: left to choose, the fit says so with its best
// candidate's report and picture, and writes no model; asked for 2 layers, it gives them.
TEST_F(FitOutcomeRun, RandomTimesExplainNothingButAnAskedCountIsGiven) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> time(1.0f, 100.0f);
    PickRows rows;
    for (int geophone = 0; geophone < 24; ++geophone)
        rows.push_back({5.0f * static_cast<float>(geophone), time(random), time(random)});
    const std::string picks = pickFile("RANDOM.PTF", rows);
    const std::vector<std::string> spread{"--spacing", "5", "--geophones", "24"};
    std::vector<std::string> chosen{picks, "-o", path("auto.toml"), "--plot", path("auto.svg")};
    chosen.insert(chosen.end(), spread.begin(), spread.end());
    const testing::CommandRun run = testing::runCommand(fitCommand, chosen);
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.out.find("Not explained: no layer count explains the picks"), std::string::npos)
        << run.out;
    EXPECT_NE(run.errors.find("quentaro fit: " + picks + ": no layer count explains the picks"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("; no model file written\n"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(path("auto.svg")));
    EXPECT_FALSE(std::filesystem::exists(path("auto.toml")));

    std::vector<std::string> asked{picks, "--layers", "2", "-o", path("two.toml")};
    asked.insert(asked.end(), spread.begin(), spread.end());
    const testing::CommandRun two = testing::runCommand(fitCommand, asked);
    EXPECT_EQ(two.status, 0) << two.errors;
    EXPECT_NE(two.out.find("Fitted model: 2 layers"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path("two.toml")));
}

// A refractor of 15 m/ms lies beyond the default bound of 10: the fit holds it at 10 and says
// that it is not determined; the model file holds no velocity beyond the bound. With the range
// widened the fit finds it.
TEST_F(FitOutcomeRun, VelocitiesStayWithinTheirBounds) {
    ModelParameters truth;
    setGeophoneCount(truth, 24.0f);
    truth.geophoneSpacing = 10.0f;
    truth.layerVelocity = {0.0f, 1.0f, 15.0f, 0.0f, 0.0f};
    truth.layerThickness[1] = {20.0f, 25.0f};
    const std::string picks = pickFile("FAST.PTF", testing::picksOfModel(truth));
    const std::vector<std::string> spread{"--spacing", "10", "--geophones", "24", "--layers", "2"};
    std::vector<std::string> bounded{picks, "-o", path("bounded.toml")};
    bounded.insert(bounded.end(), spread.begin(), spread.end());
    const testing::CommandRun run = testing::runCommand(fitCommand, bounded);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("the velocity of layer 2 is not determined (at the bound of 10)"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.out.find("units/s), not determined (at the bound)\n"), std::string::npos)
        << run.out;
    const ModelParameters fitted = readModelFile(path("bounded.toml")).parameters;
    EXPECT_LE(fitted.layerVelocity[2], 10.0f);
    EXPECT_GT(fitted.layerVelocity[2], 9.99f);

    std::vector<std::string> widened{picks, "--velocity-range", "0.1:20", "-o", path("wide.toml")};
    widened.insert(widened.end(), spread.begin(), spread.end());
    const testing::CommandRun wide = testing::runCommand(fitCommand, widened);
    ASSERT_EQ(wide.status, 0) << wide.errors;
    EXPECT_NEAR(readModelFile(path("wide.toml")).parameters.layerVelocity[2], 15.0f, 0.05f);
}

TEST_F(FitOutcomeRun, AVelocityRangeIsTwoIncreasingVelocities) {
    const std::string picks = pickFile("ANY.PTF", testing::syntheticSurvey(2, 1).picks);
    for (const std::string range : {"1", "0:5", "5:1", "a:b", "1:", ":2", "1:2:3"}) {
        const testing::CommandRun run =
            testing::runCommand(fitCommand, {picks, "--velocity-range", range});
        EXPECT_EQ(run.status, 2) << range;
        EXPECT_EQ(run.errors,
                  "quentaro fit: --velocity-range takes MIN:MAX, two velocities above "
                  "0 with MIN below MAX, not '" +
                      range + "'\n")
            << range;
    }
}

// A pick time file holds no reverse shot: the spread is taken to end at its last geophone, and
// that is said unless the spacing and count are given.
TEST_F(FitOutcomeRun, APickTimeFilesSpreadIsSaid) {
    const auto survey = testing::syntheticSurvey(2, 3);
    const std::string picks = pickFile("SITE.PTF", survey.picks);
    const testing::CommandRun guessed = testing::runCommand(fitCommand, {picks});
    ASSERT_EQ(guessed.status, 0) << guessed.errors;
    const float length = 23.0f * survey.model.geophoneSpacing;
    EXPECT_NE(guessed.errors.find("quentaro fit: " + picks +
                                  ": the spread is taken to end at the last geophone (" +
                                  plainNumberText(length) +
                                  " units); give --spacing and --geophones as entered in the "
                                  "menu\n"),
              std::string::npos)
        << guessed.errors;
    const testing::CommandRun given = testing::runCommand(
        fitCommand,
        {picks, "--spacing", plainNumberText(survey.model.geophoneSpacing), "--geophones", "24"});
    ASSERT_EQ(given.status, 0) << given.errors;
    EXPECT_EQ(given.errors.find("the spread is taken"), std::string::npos) << given.errors;
}

// The README's depth section: `quentaro depths LINE7.sgt --layers 2 --plot depth-section.png`.
TEST_F(FitOutcomeRun, TheReadmesDepthSectionIsMade) {
    const std::string line7 = std::string(QUENTARO_TEST_DATA) + "/../../examples/LINE7.sgt";
    const testing::CommandRun run = testing::runCommand(
        depthsCommand, {line7, "--layers", "2", "--plot", path("depth-section.png")});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.out.find("Depths under 48 geophones from 7 shots"), std::string::npos) << run.out;
    std::ifstream png(path("depth-section.png"), std::ios::binary);
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace quentaro
