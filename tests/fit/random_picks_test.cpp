// Pick files of any content end in a model or a clear refusal, in both geometries: random
// times and counts, zeros, equal distances, one shot only. With the count left to the fit,
// picks that follow no travel-time curves give the best candidate's report and the reason. Run
// under the sanitizers, no arithmetic may divide by zero or overflow, and no number printed may be
// NaN or infinite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "app/fit_command.h"
#include "evaluation/pick_rows.h"
#include "support/command_run.h"
#include "support/synthetic_picks.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

PickRows randomRows(std::mt19937& random) {
    std::uniform_int_distribution<int> rowCount(0, 16);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int rows = rowCount(random);
    const float spacing = kind(random) == 0 ? 0.0f : 0.5f + 20.0f * unit(random);
    PickRows picks;
    float distance = 0.0f;
    for (int row = 0; row < rows; ++row) {
        PickRow pick;
        pick.distance = distance;
        // Equal distances now and then; otherwise a step of about the spacing.
        if (kind(random) != 0) distance += spacing * (0.5f + unit(random));
        for (float* time : {&pick.forwardTime, &pick.reverseTime}) {
            switch (kind(random)) {
                case 0:
                    *time = 0.0f;
                    break;
                case 1:
                    *time = -5.0f * unit(random);
                    break;
                case 2:
                    *time = 1e-6f * unit(random);
                    break;
                case 3:
                    *time = 1e4f * unit(random);
                    break;
                default:
                    *time = 200.0f * unit(random);
                    break;
            }
        }
        picks.push_back(pick);
    }
    return picks;
}

bool showsNonFinite(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// The files of the seeds from `firstSeed` to 250 in steps of `step`: the two geometries meet
// different files, and their tests run side by side.
void expectModelsOrRefusals(const std::string& geometry, std::uint32_t firstSeed,
                            std::uint32_t step) {
    testing::TemporaryDirectory directory;
    const std::string path = (directory.path() / "random.PTF").string();
    const std::vector<std::string> layerChoices{"auto", "1", "2", "3", "4"};
    for (std::uint32_t seed = firstSeed; seed <= 250; seed += step) {
        std::mt19937 random(seed);
        const PickRows rows = randomRows(random);
        std::ofstream(path, std::ios::binary) << testing::pickFileBytesOf(rows);
        const std::string layers = layerChoices[seed % layerChoices.size()];
        const std::string format = seed % 3 == 0 ? "json" : "text";
        const testing::CommandRun run = testing::runCommand(
            fitCommand, {path, "--layers", layers, "--format", format, "--geometry", geometry});
        const std::string where = "seed " + std::to_string(seed) + ", " + layers + ", " + geometry;
        EXPECT_TRUE(run.status == 0 || run.status == 1) << where << ": " << run.errors;
        const std::size_t lastLine = run.errors.rfind('\n', run.errors.size() - 2) + 1;
        if (run.status == 0) {
            EXPECT_FALSE(run.out.empty()) << where;
        } else if (run.out.empty()) {
            EXPECT_EQ(run.errors.rfind("quentaro fit: " + path + ": ", 0), 0u)
                << where << ": " << run.errors;
        } else {
            // Picks that follow no travel-time curves: the best candidate's report, and why.
            EXPECT_EQ(layers, "auto") << where;
            EXPECT_EQ(
                run.errors.find("quentaro fit: " + path + ": no layer count explains", lastLine),
                lastLine)
                << where << ": " << run.errors;
        }
        EXPECT_FALSE(showsNonFinite(run.out)) << where << "\n" << run.out;
        EXPECT_FALSE(showsNonFinite(run.errors)) << where << "\n" << run.errors;
    }
}

TEST(FitRandomPicks, EveryFileEndsInAModelOrARefusal) {
    expectModelsOrRefusals("classic", 1, 2);
}

// The exact geometry's tracing meets the solver's wildest steps too; its fits take several
// times as long, so a quarter of the seeds.
TEST(FitRandomPicks, EveryFileEndsInAModelOrARefusalInTheExactGeometry) {
    expectModelsOrRefusals("exact", 2, 4);
}

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The fit's own program, as the user runs it: every line on standard error is the program's
// own, none the solver's logging.
TEST(FitRandomPicks, TheSolverSaysNothingToTheUser) {
    testing::TemporaryDirectory directory;
    const std::string picks = (directory.path() / "random.PTF").string();
    const std::string errors = (directory.path() / "errors.txt").string();
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        std::ofstream(picks, std::ios::binary) << testing::pickFileBytesOf(randomRows(random));
        // The solver's logging asked for at its most talkative, as a user's environment may.
        const std::string command = std::string("GLOG_v=3 GLOG_minloglevel=0 '") + QUENTARO_BINARY +
                                    "' fit '" + picks + "' --layers " +
                                    std::to_string(1 + seed % 4) + " >/dev/null 2>'" + errors + "'";
        const int status = std::system(command.c_str());
        ASSERT_NE(status, -1);
        std::istringstream lines(fileText(errors));
        for (std::string line; std::getline(lines, line);)
            EXPECT_EQ(line.rfind("quentaro", 0), 0u) << "seed " << seed << ": " << line;
    }
}

}  // namespace
}  // namespace quentaro
