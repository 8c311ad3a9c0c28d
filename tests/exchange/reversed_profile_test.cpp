// The reversed profile taken from an .sgt file: the default shots off both ends, shots and
// geophones chosen by position, the geophones without one of their picks, and the refusals.
#include "exchange/reversed_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace quentaro {
namespace {

// An expected row of a profile: the distance in metres from the forward shot, and the two times in
// milliseconds.
struct Row {
    float distance, forward, reverse;
};

// The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
// After a failed read the test goes on with whatever content there is.
SgtContent contentOf(const std::string& name) {
    const SgtReading reading =
        readSgt(testing::fileText(std::string(QUENTARO_TEST_DATA) + "/sgt/" + name));
    EXPECT_FALSE(reading.error) << name;
    return reading.content;
}

// Compares a profile with the expected rows. The profile's rows count from 1 and the vector's from
// 0, hence the row - 1. A fatal failure leaves this helper but not the test that called it.
void expectRows(const PickReading& profile, const std::vector<Row>& rows, const std::string& name) {
    ASSERT_FALSE(profile.error) << name << ": " << profile.error->message;
    // The count has to agree before the loop, which would otherwise compare rows that the profile
    // does not have.
    ASSERT_EQ(profile.picks.pickCount, static_cast<std::int16_t>(rows.size())) << name;
    for (std::size_t row = 1; row <= rows.size(); ++row) {
        EXPECT_FLOAT_EQ(profile.picks.rows[row].distance, rows[row - 1].distance) << name << row;
        EXPECT_FLOAT_EQ(profile.picks.rows[row].forwardTime, rows[row - 1].forward) << name << row;
        EXPECT_FLOAT_EQ(profile.picks.rows[row].reverseTime, rows[row - 1].reverse) << name << row;
    }
}

// The shots stand at -5 and 55 m and the geophones from 0 to 50 m. The times grow by 0.5 ms per
// metre: the geophone at 0 m is 5 m from the forward shot, 2.5 ms, and 55 m from the reverse shot,
// 27.5 ms. The two times of a row therefore add up to 30.
const std::vector<Row> offEndRows = {{5, 2.5f, 27.5f},   {15, 7.5f, 22.5f}, {25, 12.5f, 17.5f},
                                     {35, 17.5f, 12.5f}, {45, 22.5f, 7.5f}, {55, 27.5f, 2.5f}};

// Column order, units, line ends, comments and relief must not change the profile, so these files
// share one set of expected rows. The bad picks of invalid_picks.sgt are the reader's to report;
// the profile does not repeat them.
TEST(ReversedProfile, TheShotsOffBothEndsAreTakenByDefault) {
    for (const char* name :
         {"off_end_shots.sgt", "g_s_t_order.sgt", "milliseconds.sgt", "crlf.sgt", "millimetres.sgt",
          "topography.sgt", "comments.sgt", "invalid_picks.sgt"}) {
        const PickReading profile = reversedProfileOf(contentOf(name), {});
        expectRows(profile, offEndRows, name);
        EXPECT_TRUE(profile.warnings.empty()) << name;
    }
}

// The spacing divides the distance between the shots by one less than the number of geophones: 60
// / 11 = 5.454545 and 60 / 23 = 2.608696. Sensors are named by their numbers in the file, which
// count from 1.
TEST(ReversedProfile, TheReportNamesTheShotsTheGeophonesAndTheSpacing) {
    const PickReading profile = reversedProfileOf(contentOf("off_end_shots.sgt"), {});
    const std::vector<std::string> expected = {
        "forward shot: x = -5 m (sensor 7)",
        "reverse shot: x = 55 m (sensor 8)",
        "geophones: 6, from x = 0 m to 50 m",
        "distance between the shots: 60 m",
        "spacing from shot to shot: 5.454545 m with 12 geophones, 2.608696 m with 24",
    };
    EXPECT_EQ(profile.report, expected);
}

// A geophone with one of its two picks keeps its row, so the row count stays at six. The 0 stands
// for the missing time, and the warning is what tells it from a measured one.
TEST(ReversedProfile, AGeophoneWithoutItsReversePickGetsZeroAndIsNamed) {
    const PickReading profile = reversedProfileOf(contentOf("missing_reverse.sgt"), {});
    std::vector<Row> rows = offEndRows;
    rows.back().reverse = 0.0f;
    expectRows(profile, rows, "missing_reverse.sgt");
    ASSERT_EQ(profile.warnings.size(), 1u);
    EXPECT_EQ(profile.warnings[0].message,
              "geophone at x = 50 m (sensor 6) has no pick from the reverse shot; its reverse "
              "time is 0");
}

// Distances are measured from the chosen forward shot: with the shot at 25 m the geophone at 30 m
// is at 5. The middle shot's times run 1 ms above 0.5 ms per metre, 3.5 instead of 2.5 at 5 m, so
// a profile that used another shot's picks would fail here.
TEST(ReversedProfile, ShotsAndGeophonesAreChosenByPosition) {
    ShotChoice middle;
    middle.forwardShot = 25.0005;  // within a millimetre
    middle.geophones = GeophoneRange{30, 50};
    expectRows(reversedProfileOf(contentOf("off_end_shots.sgt"), middle),
               {{5, 3.5f, 12.5f}, {15, 8.5f, 7.5f}, {25, 13.5f, 2.5f}}, "middle shot");

    // With just the reverse shot chosen, the forward shot is still the default at -5 m, and the
    // middle shot's extra millisecond now shows in the reverse times: 25 m gives 13.5.
    ShotChoice fromTheMiddle;
    fromTheMiddle.reverseShot = 25;
    fromTheMiddle.geophones = GeophoneRange{0, 20};
    expectRows(reversedProfileOf(contentOf("off_end_shots.sgt"), fromTheMiddle),
               {{5, 2.5f, 13.5f}, {15, 7.5f, 8.5f}, {25, 12.5f, 3.5f}}, "middle as reverse");
}

// A spread too wide for a pick file is refused instead of being cut, because dropping geophones
// silently would change the profile. The message names the option that settles it.
TEST(ReversedProfile, MoreThanTwentyFourGeophonesAskForARange) {
    const SgtContent wide = contentOf("wide_spread.sgt");
    const PickReading refused = reversedProfileOf(wide, {});
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->message,
              "30 geophones, from x = 0 m to 145 m, have picks from the shots at x = -5 m and "
              "150 m; a pick file holds at most 24: choose them with --geophones FROM:TO");

    // The range also moves the default reverse shot: the first at or after its last geophone.
    ShotChoice first24;
    first24.geophones = GeophoneRange{0, 115};
    const PickReading taken = reversedProfileOf(wide, first24);
    ASSERT_FALSE(taken.error);
    EXPECT_EQ(taken.picks.pickCount, 24);
    // The last geophone taken stands at 115 m, which is 120 m from the forward shot at -5 m.
    EXPECT_FLOAT_EQ(taken.picks.rows[24].distance, 120.0f);
    EXPECT_FLOAT_EQ(taken.picks.rows[24].reverseTime, 2.25f);  // 2.5 m from the shot at 117.5
    EXPECT_EQ(taken.report[1], "reverse shot: x = 117.5 m (sensor 32)");
}

// A shot whose picks all lie outside the range is named once, not at every geophone; the
// relief of the geophones taken is said, as the model's surface is flat.
TEST(ReversedProfile, AShotWithoutPicksInTheRangeIsOneWarningAndTheReliefIsSaid) {
    const SgtContent hill = contentOf("hill_line.sgt");
    ShotChoice choice;
    // This shot has no picks in the range from 0 to 50 m. The eleven rows are still given, on the
    // strength of the forward picks.
    choice.reverseShot = 106.46;
    choice.geophones = GeophoneRange{0, 50};
    const PickReading profile = reversedProfileOf(hill, choice);
    ASSERT_FALSE(profile.error) << profile.error->message;
    EXPECT_EQ(profile.picks.pickCount, 11);
    ASSERT_EQ(profile.warnings.size(), 1u);
    EXPECT_EQ(profile.warnings[0].message,
              "the reverse shot at x = 106.46 m has no pick at any of the 11 geophones from x = "
              "0 m to 50 m; its reverse times are 0");
    // The elevations come last in the report and cover the geophones taken.
    EXPECT_EQ(profile.report.back(),
              "elevations from 101.2 to 105.5 m; this model has a flat surface");
    // From 60 m on the shot has its picks: only the geophone before them is named.
    choice.geophones = GeophoneRange{55, 115};
    const PickReading partly = reversedProfileOf(hill, choice);
    ASSERT_FALSE(partly.error) << partly.error->message;
    ASSERT_EQ(partly.warnings.size(), 1u);
    EXPECT_EQ(partly.warnings[0].message,
              "geophone at x = 55 m (sensor 12) has no pick from the reverse shot; its reverse "
              "time is 0");
    // A flat line says nothing of elevations.
    for (const std::string& line : reversedProfileOf(contentOf("off_end_shots.sgt"), {}).report)
        EXPECT_EQ(line.find("elevation"), std::string::npos) << line;
}

// Every pair the survey suggests, taken as written, gives a profile with as many geophones
// picked from both shots as it says; every shot has its line with its picks per range.
TEST(ReversedProfile, TheSurveysSuggestionsCanBeTakenAsTheyAreWritten) {
    // Reads the survey as a user would and feeds its own suggestions back, so the printed options,
    // the parser's view of them and the profile have to agree.
    for (const char* name : {"wide_spread.sgt", "hill_line.sgt", "off_end_shots.sgt"}) {
        const SgtContent content = contentOf(name);
        const PickReading unchosen = reversedProfileOf(content, {});
        ASSERT_FALSE(unchosen.survey.empty()) << name;
        std::size_t suggested = 0;
        std::size_t shotRows = 0;
        // Set once the heading of the pairs is passed. Indented lines before it belong to the
        // table of shots, those after it are suggestions, and lines without indent are headings or
        // sentences.
        bool inPairs = false;
        for (const std::string& line : unchosen.survey) {
            if (line.starts_with("reversed pairs")) inPairs = true;
            if (!line.starts_with("  ")) continue;
            if (!inPairs) {
                ++shotRows;
                continue;
            }
            double forward = 0, reverse = 0, from = 0, to = 0;
            int both = 0;
            // All five numbers must be found, or the test stops. A closing line such as "and 204
            // more" is indented too and would fail here, so the files named above must have few
            // enough pairs to be listed completely.
            ASSERT_EQ(std::sscanf(line.c_str(),
                                  " --forward-shot %lf --reverse-shot %lf --geophones %lf:%lf %d",
                                  &forward, &reverse, &from, &to, &both),
                      5)
                << line;
            const PickReading taken =
                reversedProfileOf(content, ShotChoice{forward, reverse, GeophoneRange{from, to}});
            ASSERT_FALSE(taken.error) << line << ": " << taken.error->message;
            EXPECT_TRUE(taken.survey.empty()) << "a full choice needs no survey";
            // Counts the rows with a time from both shots, 0 being the mark of a missing pick. The
            // result must equal the number that the suggestion promised.
            int counted = 0;
            for (std::size_t row = 1; row <= static_cast<std::size_t>(taken.picks.pickCount); ++row)
                counted += taken.picks.rows[row].forwardTime != 0.0f &&
                                   taken.picks.rows[row].reverseTime != 0.0f
                               ? 1
                               : 0;
            EXPECT_EQ(counted, both) << name << ": " << line;
            ++suggested;
        }
        // Guards against a survey without suggestions, for which the loop above would check
        // nothing.
        EXPECT_GE(suggested, 3u) << name;
        // The table's indented column heading is counted along with the shots: three shots give 4
        // lines, and hill_line.sgt has one more.
        EXPECT_EQ(shotRows, 4u + (std::string(name) == "hill_line.sgt" ? 1u : 0u)) << name;
    }
    // The error of a file too wide comes with its survey.
    const PickReading refused = reversedProfileOf(contentOf("wide_spread.sgt"), {});
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.survey.front(),
              "the file holds 3 shots and 30 geophones, from x = 0 m to 145 m");
    // Two shots and at most 24 geophones are one profile: no survey.
    SgtContent pair;
    // Sensors 0 and 1 are the geophones, 2 and 3 the shots at -5 and 15 m. A pick names the shot's
    // index, the geophone's index, the time in ms and its line.
    pair.sensorX = {0, 10, -5, 15};
    pair.picks = {{2, 0, 2.5, 1, {}}, {2, 1, 7.5, 2, {}}, {3, 0, 7.5, 3, {}}, {3, 1, 2.5, 4, {}}};
    EXPECT_TRUE(reversedProfileOf(pair, {}).survey.empty());
}

// Shots every 6 geophones along 96: the table has a column for each range of 24 geophones and
// the pairs are the widest that a pick file takes.
TEST(ReversedProfile, ALongLineIsSurveyedByRangesOf24) {
    // The geophones are added first and so keep the indices 0 to 95; the shots follow from 96. The
    // geophones run from 0 to 95 * 2.5 = 237.5 m and the 17 shots from -1.25 to 238.75 m.
    SgtContent line;
    for (int geophone = 0; geophone < 96; ++geophone) line.sensorX.push_back(geophone * 2.5);
    for (int shot = 0; shot <= 16; ++shot) {
        line.sensorX.push_back(shot * 15.0 - 1.25);
        // The index of the shot just added; the picks below refer to it.
        const std::size_t sensor = line.sensorX.size() - 1;
        for (std::size_t geophone = 0; geophone < 96; ++geophone)
            line.picks.push_back({sensor,
                                  geophone,
                                  std::fabs(line.sensorX[geophone] - line.sensorX[sensor]),
                                  0,
                                  {}});
    }
    const std::vector<std::string> survey = reversedProfileOf(line, {}).survey;
    ASSERT_GE(survey.size(), 3u);
    EXPECT_EQ(survey[0], "the file holds 17 shots and 96 geophones, from x = 0 m to 237.5 m");
    // A range of 24 geophones spans 23 * 2.5 = 57.5 m and the next one begins 60 m further on, so
    // 96 geophones fill four columns exactly.
    EXPECT_EQ(survey[2], "    shot 0:57.5 60:117.5 120:177.5 180:237.5");
    EXPECT_EQ(survey[3], "   -1.25     24       24        24        24");
    const auto pairs = std::find(survey.begin(), survey.end(),
                                 "reversed pairs that can be taken, with the geophones picked "
                                 "from both:");
    // Twelve lines: the heading, ten suggestions and the closing count.
    ASSERT_NE(pairs, survey.end());
    // 136 pairs, of which the 78 five or more shots apart span more than 24 geophones and are
    // suggested twice, for the 24 nearest either shot; of the 214 the ten shown are the pairs
    // four shots apart, whose 24 geophones lie between them.
    ASSERT_EQ(survey.end() - pairs, 12);
    // Writes a number without trailing zeros, as the survey does: 13.75 and 60, not 60.000000.
    const auto metres = [](double x) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", x);
        return std::string(text);
    };
    for (int at = 0; at < 10; ++at) {
        // For at = 1 the pair is 13.75 and 73.75 m, and its geophones run from 15 to 72.5 m. The
        // suggestions must also come in this order along the line.
        const double forward = at * 15.0 - 1.25;
        const std::string suggestion = *(pairs + 1 + at);
        EXPECT_TRUE(suggestion.starts_with(
            "  --forward-shot " + metres(forward) + " --reverse-shot " + metres(forward + 60) +
            " --geophones " + metres(at * 15.0) + ":" + metres(at * 15.0 + 57.5) + "  "))
            << suggestion;
        EXPECT_TRUE(suggestion.ends_with(" 24 geophones")) << suggestion;
    }
    // 214 suggestions less the ten shown leave 204.
    EXPECT_EQ(survey.back(), "  and 204 more with fewer geophones");
}

TEST(ReversedProfile, ChoicesThatNameNoProfileAreRefused) {
    const SgtContent offEnd = contentOf("off_end_shots.sgt");
    // The one shot stands at 20 m, to the right of both geophones it has picks at. The default
    // forward shot must lie at or before the first geophone, so there is none to take.
    SgtContent onlyFromTheRight;
    onlyFromTheRight.sensorX = {0, 10, 20};
    onlyFromTheRight.picks = {{2, 0, 10.0, 7, {}}, {2, 1, 5.0, 8, {}}};
    const auto choice = [](std::optional<double> forward, std::optional<double> reverse,
                           std::optional<GeophoneRange> range = std::nullopt) {
        return ShotChoice{forward, reverse, range};
    };
    const struct {
        // The reference avoids copying the content into the table. The one case that builds its
        // content in place is still valid in the loop, because a temporary bound to a reference
        // member in braces lives as long as the array.
        const SgtContent& content;
        ShotChoice choice;
        const char* message;
    } cases[] = {
        {offEnd, choice(7, std::nullopt),
         "--forward-shot: no shot stands at x = 7 m; the shots stand at -5, 25, 55"},
        {offEnd, choice(std::nullopt, 56),
         "--reverse-shot: no shot stands at x = 56 m; the shots stand at -5, 25, 55"},
        {offEnd, choice(55, -5),
         "the reverse shot (x = -5 m) must stand after the forward shot (x = 55 m)"},
        {offEnd, choice(std::nullopt, std::nullopt, GeophoneRange{60, 70}),
         "no geophone with picks stands in the range of --geophones"},
        {onlyFromTheRight, choice(std::nullopt, std::nullopt),
         "no shot stands at or before the first geophone (x = 0 m); choose one with "
         "--forward-shot X (the shots stand at 20)"},
        {SgtContent{{0, 10}, {}, {}, {}}, choice(std::nullopt, std::nullopt),
         "the file holds no valid picks"},
    };
    for (const auto& c : cases) {
        const PickReading profile = reversedProfileOf(c.content, c.choice);
        ASSERT_TRUE(profile.error) << c.message;
        EXPECT_EQ(profile.error->message, c.message);
        // A refusal leaves no half-built picks behind that a caller might use.
        EXPECT_EQ(profile.picks.pickCount, 0);
    }
}

}  // namespace
}  // namespace quentaro
