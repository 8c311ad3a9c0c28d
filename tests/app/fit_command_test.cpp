// The fit command as a user runs it: a pick file in, the fitted model and its file out, and a
// clear refusal for picks that cannot be fitted or a command line that is wrong.
#include "app/fit_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "exchange/model_file_store.h"
#include "exchange/pick_time_format.h"
#include "support/command_run.h"
#include "support/synthetic_picks.h"
#include "support/temporary_directory.h"
#include "text/number_text.h"

namespace quentaro {
namespace {

// Runs the fit command in process through runCommand and judges each run by its status, its
// standard output, its standard error and the model file it leaves. The picks come from synthetic
// surveys whose true model is known, from hand-made rows, or from .sgt fixtures, so a result can
// be held against the truth or a refusal against its wording. The FitCommand fixture writes the
// inputs into its own temporary directory, and readModelFile reads the fitted file back from
// there. In the refusal table status 1 means that the picks could not be fitted, and 2 that the
// command line or a file was wrong.
testing::CommandRun runFit(const std::vector<std::string>& arguments) {
    return testing::runCommand(fitCommand, arguments);
}

constexpr std::string_view spreadNotice = "the spread is taken to end at the last geophone";

// Copies the text line by line and leaves out the lines that hold the notice. Line ends are kept,
// so the result can still be checked by counting newlines.
std::string withoutSpreadNotice(const std::string& errors) {
    std::string kept;
    std::size_t from = 0;
    while (from < errors.size()) {
        // A last line without a newline makes find return npos; the minimum then picks the last
        // character, and the + 1 steps past it. For "a\nbc" the ends are 2 and then 4. The loop
        // condition guarantees that the text is not empty here, so size() - 1 cannot wrap.
        const std::size_t end = std::min(errors.find('\n', from), errors.size() - 1) + 1;
        const std::string line = errors.substr(from, end - from);
        if (line.find(spreadNotice) == std::string::npos) kept += line;
        from = end;
    }
    return kept;
}

class FitCommand : public ::testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = (directory_.path() / name).string();
        // Binary mode keeps the bytes exactly as given. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, before a command opens the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string pickFile(const std::string& name, const PickRows& rows) {
        return file(name, testing::pickFileBytesOf(rows));
    }
    std::string path(const std::string& name) const { return (directory_.path() / name).string(); }

  private:
    // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
    testing::TemporaryDirectory directory_;
};

TEST_F(FitCommand, TheFittedModelFileShowsTheModelTheFitFound) {
    const auto survey = testing::syntheticSurvey(3, 7);
    const std::string picks = pickFile("site.PTF", survey.picks);
    const testing::CommandRun run = runFit({picks, "-o", path("fitted.toml")});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.out.find("Fitted model: 3 layers; 24 geophones"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("          (N)umber of geophones [12/24] : 24\n"), std::string::npos);
    // 24 geophones have 48 times for the two shots, but a time of 0 is no pick: each shot's own
    // geophone drops out, which leaves 46.
    EXPECT_NE(run.out.find("RMS misfit 0.000 ms, largest residual 0.000 ms, over 46 picks"),
              std::string::npos);
    EXPECT_NE(run.out.find("mismatch 0 ms"), std::string::npos);
    const ModelParameters fitted = readModelFile(path("fitted.toml")).parameters;
    // Layers are numbered from 1, so index 0 is skipped. The tolerance is a tenth of a percent of
    // the true velocity.
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_NEAR(fitted.layerVelocity[i], survey.model.layerVelocity[i],
                    0.001f * survey.model.layerVelocity[i]);
    // The array has room for four layers; the slot beyond the three fitted ones must stay 0 in the
    // file.
    EXPECT_EQ(fitted.layerVelocity[4], 0.0f);
    // No --spacing was given, so the spacing has to be recovered from the pick file; it is
    // compared exactly, not within a tolerance as the velocities are.
    EXPECT_EQ(fitted.geophoneSpacing, survey.model.geophoneSpacing);
}

TEST_F(FitCommand, TheExactGeometryFitsItsOwnPicksAndGoesToTheModelFile) {
    const ModelParameters truth = testing::syntheticSurvey(2, 2).model;
    // The times are computed with the same geometry that the fit is told to use, which is what
    // allows a misfit of 0.000 ms.
    const std::string picks = pickFile("exact.PTF", testing::picksOfModel(truth, Geometry::exact));
    const testing::CommandRun run =
        runFit({picks, "--geometry", "exact", "--layers", "2", "-o", path("exact.toml")});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.out.find("geometry exact"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("RMS misfit 0.000 ms"), std::string::npos) << run.out;
    const ModelFile fitted = readModelFile(path("exact.toml"));
    // The geometry has to travel with the parameters, since the same velocities and thicknesses
    // give other times under the other geometry.
    EXPECT_EQ(fitted.geometry, Geometry::exact);
    EXPECT_NEAR(fitted.parameters.layerVelocity[2], truth.layerVelocity[2],
                0.001f * truth.layerVelocity[2]);
}

// QUENTARO_TEST_DATA is a string macro that the build must define as the path of the test data
// directory.
std::string sgtFixture(const std::string& name) {
    return std::string(QUENTARO_TEST_DATA) + "/sgt/" + name;
}

// --geophones is the model's count without a colon and the .sgt file's range with one; both
// may stand on one command line. The shots taken go to standard error, the report to standard
// output. The spread runs from shot to shot (-5 to 117.5 for the range 0 to 55), as the reverse
// picks were timed from the reverse shot.
TEST_F(FitCommand, GeophonesIsTheCountOrTheRangeOfAnSgtFile) {
    const std::string wide = sgtFixture("wide_spread.sgt");
    // An empty inReport or inErrors checks nothing, because find("") succeeds at position 0. In
    // the rows with a count of 12, the 122.5 m from shot to shot are divided into 11 gaps, which
    // gives 11.13636 m. Those two rows give the count and the range in opposite orders, so that
    // neither option may override the other.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string inReport;  // on standard output
        std::string inErrors;  // on standard error
    } cases[] = {
        {{wide}, 2, "", "choose them with --geophones FROM:TO"},
        {{wide, "--geophones", "0:115", "--layers", "2"},
         0,
         "24 geophones",
         "wide_spread.sgt: geophones: 24, from x = 0 m to 115 m"},
        {{wide, "--geophones=0:55", "--geophones", "12", "--layers", "2"},
         0,
         "12 geophones 11.13636 m apart, spread length 122.5 m",
         "wide_spread.sgt: geophones: 12, from x = 0 m to 55 m"},
        {{wide, "--geophones", "12", "--geophones", "0:55", "--layers", "2"},
         0,
         "12 geophones 11.13636 m apart, spread length 122.5 m",
         "wide_spread.sgt: reverse shot: x = 117.5 m"},
        {{wide, "--geophones", "0:55", "--forward-shot", "150"},
         2,
         "",
         "must stand after the forward shot (x = 150 m)"},
        {{wide, "--geophones", "55:0"}, 2, "", "--geophones takes FROM:TO with FROM at most TO"},
        {{wide, "--geophones", "0:x"}, 2, "", "--geophones takes FROM:TO, two positions"},
    };
    for (const auto& c : cases) {
        const testing::CommandRun run = runFit(c.arguments);
        // The joined arguments name the failing row in the test's output.
        std::string words;
        for (const auto& word : c.arguments) words += word + " ";
        EXPECT_EQ(run.status, c.status) << words << run.errors;
        EXPECT_NE(run.out.find(c.inReport), std::string::npos) << words << run.out;
        EXPECT_NE(run.errors.find(c.inErrors), std::string::npos) << words << run.errors;
        // The program's own messages start with "quentaro:"; none may leak into the report, which
        // a user may redirect to a file.
        EXPECT_EQ(run.out.find("quentaro:"), std::string::npos) << words << run.out;
    }
}

TEST_F(FitCommand, TheWarningsOfAnSgtFileGoToStandardError) {
    const testing::CommandRun run = runFit({sgtFixture("missing_reverse.sgt"), "--layers", "1"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("quentaro: " + sgtFixture("missing_reverse.sgt") +
                              ": geophone at x = 50 m (sensor 6) has no pick from the reverse "
                              "shot; its reverse time is 0\n"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.out.find("over 11 picks"), std::string::npos) << run.out;
    // Each row is distance, forward time, reverse time. Such a file does not say which shots were
    // fired, so --forward-shot has nothing to choose from and is refused as a usage error.
    const std::string picks = pickFile("B.PTF", {{10.0f, 5.0f, 3.0f}, {20.0f, 6.0f, 2.0f}});
    const testing::CommandRun chosen = runFit({picks, "--forward-shot", "0"});
    EXPECT_EQ(chosen.status, 2);
    EXPECT_NE(chosen.errors.find("choose among the shots of an .sgt file"), std::string::npos)
        << chosen.errors;
}

TEST_F(FitCommand, EveryCountTriedShowsItsMisfitAndTooFewPicksAreSaid) {
    auto survey = testing::syntheticSurvey(2, 3);
    // Rows count from 1, hence the row - 1 in the index. Six forward picks are left: enough for 3
    // layers at two per layer, but short of the 8 that 4 layers need.
    for (std::size_t row = 8; row <= survey.picks.size(); ++row)
        survey.picks[row - 1].forwardTime = 0.0f;  // forward picks at geophones 2 to 7 only
    // The reverse shot's own geophone has no pick: the spread is given, as it stands beyond
    // the last pick.
    const testing::CommandRun run =
        runFit({pickFile("short.PTF", survey.picks), "--layers", "auto", "--spacing",
                plainNumberText(survey.model.geophoneSpacing), "--geophones", "24"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.out.find("4 layers need at least 8 picks from each shot; the forward shot has 6"),
              std::string::npos)
        << run.out;
    // If the heading is missing, find returns npos and substr throws, so the test fails here and
    // does not go on to count lines in the wrong text.
    const auto tried = run.out.substr(run.out.find("Layer counts tried"));
    // Counts the line ends from the heading up to the first capitalised "Picks". A row added to or
    // dropped from the table of counts changes the 7.
    EXPECT_EQ(std::count(tried.begin(), tried.begin() + tried.find("Picks"), '\n'), 7) << tried;
}

TEST_F(FitCommand, RefusesWhatCannotBeFitted) {
    const auto survey = testing::syntheticSurvey(2, 1);
    const std::string good = pickFile("good.PTF", survey.picks);
    // The first geophone has no forward time, so five rows hold only 4 forward picks, below the 2
    // x 3 = 6 that three layers need.
    PickRows fewRows(survey.picks.begin(), survey.picks.begin() + 5);
    const std::string few = pickFile("few.PTF", fewRows);
    // Rows are present here, but no time is above 0; the file below holds no rows. Both must end
    // in the same message.
    const std::string none = pickFile("none.PTF", {{10.0f, 0.0f, -2.0f}, {20.0f, 0.0f, 0.0f}});
    const std::string empty = file("empty.PTF", std::string(1, endOfFileByte));
    // Twelve geophones 5 units apart make a spread of 11 x 5 = 55 units, shorter than the survey,
    // so a pick falls outside it.
    const std::string model12 = file("m12.toml", "geophones = 12\nspacing = 5\n");
    const std::string spacing = plainNumberText(survey.model.geophoneSpacing);
    // The first rows beyond spreads of 55 and of 23 units.
    auto firstRowBeyond = [&survey](float length) {
        // Gives the row number, counted from 1, of the first pick farther out than the length. The
        // loop has no end check, so the length must be less than the survey's last distance. The
        // 23 used below is the spread of 24 geophones at a spacing of 1.
        std::size_t row = 1;
        while (survey.picks[row - 1].distance <= length) ++row;
        return std::to_string(row);
    };
    // The errors field is only the beginning of the expected message, so a row can stop before a
    // part that varies, such as the distance of the offending pick. An empty one stands for a run
    // that must say nothing on standard error beyond the spread notice.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string errors;
    } cases[] = {
        {{few, "--layers", "3"},
         1,
         "quentaro fit: " + few +
             ": 3 layers need at least 6 picks from each shot; the forward shot has 4"},
        {{none}, 1, "quentaro fit: " + none + ": no picks (every time is 0 or less)"},
        {{empty}, 1, "quentaro fit: " + empty + ": no picks (every time is 0 or less)"},
        {{good, "--model", model12},
         1,
         "quentaro fit: " + good + ": the pick of row " + firstRowBeyond(55.0f) + " at distance"},
        {{good, "--spacing", "1", "--geophones", "24"},
         1,
         "quentaro fit: " + good + ": the pick of row " + firstRowBeyond(23.0f) + " at distance"},
        {{good, "--geometry", "exact"}, 0, ""},
        {{good, "--geometry", "bent"}, 2, "quentaro fit: --geometry takes classic or exact"},
        {{good, "--layers", "5"}, 2, "quentaro fit: --layers takes 1 to 4 or auto, not '5'"},
        {{good, "--geophones", "16"},
         2,
         "quentaro fit: --geophones takes 12 or 24, or FROM:TO, not '16'"},
        {{good, "--spacing", "-3"}, 2, "quentaro fit: --spacing takes a number above 0, not '-3'"},
        {{good, "--spacing", "3x"}, 2, "quentaro fit: --spacing takes a number above 0, not '3x'"},
        {{good, "-x"}, 2, "quentaro fit: invalid option -- 'x'"},
        {{good, "-o"}, 2, "quentaro fit: option requires an argument -- 'o'"},
        {{}, 2, "quentaro fit: fit needs one pick file"},
        {{path("missing.PTF")},
         2,
         "quentaro: " + path("missing.PTF") + ": cannot read: No such file or directory"},
        {{good, "-o", path("no/such/dir/m.toml")},
         2,
         "quentaro: " + path("no/such/dir/m.toml") + ": cannot create"},
        {{good, "--spacing", spacing, "--geophones", "24", "--layers", "2"}, 0, ""},
        {{"--help"}, 0, ""},
    };
    for (const auto& c : cases) {
        const testing::CommandRun run = runFit(c.arguments);
        // The spread's notice of a pick time file without --spacing has its own test.
        const std::string errors = withoutSpreadNotice(run.errors);
        std::string words;
        for (const auto& word : c.arguments) words += word + " ";
        EXPECT_EQ(run.status, c.status) << words << run.errors;
        // An empty expectation compares two empty strings and always passes; for those rows the
        // line count below does the checking.
        EXPECT_EQ(errors.substr(0, c.errors.size()), c.errors) << words;
        // A refusal must be exactly one line, and a successful run must print none. The spread
        // notice was taken out beforehand because it would add a line to the runs on good.PTF
        // without --spacing.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.errors.empty() ? 0 : 1)
            << words;
    }
}

}  // namespace
}  // namespace quentaro
