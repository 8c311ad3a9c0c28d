// The reversed profile taken from an .sgt file: the default shots off both ends, shots and
// geophones chosen by position, the geophones without one of their picks, and the refusals.
#include "exchange/reversed_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace quentaro {
namespace {

struct Row {
    float distance, forward, reverse;
};

SgtContent contentOf(const std::string& name) {
    const SgtReading reading =
        readSgt(testing::fileText(std::string(QUENTARO_TEST_DATA) + "/sgt/" + name));
    EXPECT_FALSE(reading.error) << name;
    return reading.content;
}

void expectRows(const PickReading& profile, const std::vector<Row>& rows, const std::string& name) {
    ASSERT_FALSE(profile.error) << name << ": " << profile.error->message;
    ASSERT_EQ(profile.picks.pickCount, static_cast<std::int16_t>(rows.size())) << name;
    for (std::size_t row = 1; row <= rows.size(); ++row) {
        EXPECT_FLOAT_EQ(profile.picks.rows[row].distance, rows[row - 1].distance) << name << row;
        EXPECT_FLOAT_EQ(profile.picks.rows[row].forwardTime, rows[row - 1].forward) << name << row;
        EXPECT_FLOAT_EQ(profile.picks.rows[row].reverseTime, rows[row - 1].reverse) << name << row;
    }
}

const std::vector<Row> offEndRows = {{5, 2.5f, 27.5f},   {15, 7.5f, 22.5f}, {25, 12.5f, 17.5f},
                                     {35, 17.5f, 12.5f}, {45, 22.5f, 7.5f}, {55, 27.5f, 2.5f}};

TEST(ReversedProfile, TheShotsOffBothEndsAreTakenByDefault) {
    for (const char* name :
         {"off_end_shots.sgt", "g_s_t_order.sgt", "milliseconds.sgt", "crlf.sgt", "millimetres.sgt",
          "topography.sgt", "comments.sgt", "invalid_picks.sgt"}) {
        const PickReading profile = reversedProfileOf(contentOf(name), {});
        expectRows(profile, offEndRows, name);
        EXPECT_TRUE(profile.warnings.empty()) << name;
    }
}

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

TEST(ReversedProfile, ShotsAndGeophonesAreChosenByPosition) {
    ShotChoice middle;
    middle.forwardShot = 25.0005;  // within a millimetre
    middle.geophones = GeophoneRange{30, 50};
    expectRows(reversedProfileOf(contentOf("off_end_shots.sgt"), middle),
               {{5, 3.5f, 12.5f}, {15, 8.5f, 7.5f}, {25, 13.5f, 2.5f}}, "middle shot");

    ShotChoice fromTheMiddle;
    fromTheMiddle.reverseShot = 25;
    fromTheMiddle.geophones = GeophoneRange{0, 20};
    expectRows(reversedProfileOf(contentOf("off_end_shots.sgt"), fromTheMiddle),
               {{5, 2.5f, 13.5f}, {15, 7.5f, 8.5f}, {25, 12.5f, 3.5f}}, "middle as reverse");
}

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
    EXPECT_FLOAT_EQ(taken.picks.rows[24].distance, 120.0f);
    EXPECT_FLOAT_EQ(taken.picks.rows[24].reverseTime, 2.25f);  // 2.5 m from the shot at 117.5
    EXPECT_EQ(taken.report[1], "reverse shot: x = 117.5 m (sensor 32)");
}

TEST(ReversedProfile, ChoicesThatNameNoProfileAreRefused) {
    const SgtContent offEnd = contentOf("off_end_shots.sgt");
    SgtContent onlyFromTheRight;
    onlyFromTheRight.sensorX = {0, 10, 20};
    onlyFromTheRight.picks = {{2, 0, 10.0, 7}, {2, 1, 5.0, 8}};
    const auto choice = [](std::optional<double> forward, std::optional<double> reverse,
                           std::optional<GeophoneRange> range = std::nullopt) {
        return ShotChoice{forward, reverse, range};
    };
    const struct {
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
        {SgtContent{{0, 10}, {}, {}}, choice(std::nullopt, std::nullopt),
         "the file holds no valid picks"},
    };
    for (const auto& c : cases) {
        const PickReading profile = reversedProfileOf(c.content, c.choice);
        ASSERT_TRUE(profile.error) << c.message;
        EXPECT_EQ(profile.error->message, c.message);
        EXPECT_EQ(profile.picks.pickCount, 0);
    }
}

}  // namespace
}  // namespace quentaro
