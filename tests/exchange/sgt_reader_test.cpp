// The .sgt reader on the layouts refraction tools write and on broken files: each fault of the
// layout stops at its line with what was expected; a bad pick is left out and named.
#include "exchange/sgt_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "support/temporary_directory.h"

namespace quentaro {
namespace {

// Gives the bytes of a file from the test data, for the layouts too long to write out in a test.
std::string fixture(const std::string& name) {
    return testing::fileText(std::string(QUENTARO_TEST_DATA) + "/sgt/" + name);
}

TEST(SgtReader, FaultsOfTheLayoutStopAtTheirLine) {
    const struct {
        const char* text;
        int line;
        // A message lists at most eight column names and then "...", as the case with nine columns
        // shows. Units are applied before the range is checked: 1e36 is refused as kilometres,
        // that is 1e39 m.
        const char* message;
    } cases[] = {
        {"abc\n", 1, "expected the number of sensors, found 'abc'"},
        {"# nothing\n\n2 3\n", 3, "expected the number of sensors, found '2' and more"},
        {"-1\n", 1, "expected the number of sensors, found '-1'"},
        {"5\n#x y\n0 0\n1 0\n", 0,
         "the file ends after line 4, where the position of sensor 3 of 5 should follow"},
        {"2\n#x y\n0\n", 3, "expected 2 values (x y), found 1"},
        {"2\n0 0 0 0\n", 2, "expected 3 values (x y z), found 4"},
        {"1\nabc 0\n", 2, "expected a number for x, found 'abc'"},
        {"1\n0 abc\n", 2, "expected a number for y, found 'abc'"},
        {"1\ninf 0\n", 2, "x is not a finite number: 'inf'"},
        {"1\n#x/km\n1e36\n", 3, "x lies beyond the range of positions"},
        {"1\n#x x\n0 0\n", 2, "the position columns name x twice"},
        {"1\n#y z\n0 0\n", 2, "the position columns name no x"},
        {"1\n0\n1.5\n", 3, "expected the number of measurements, found '1.5'"},
        {"1\n0\n", 0, "the file ends after line 2, where the number of measurements should follow"},
        {"1\n0\n1\n1 1 0\n", 4,
         "expected a line naming the data columns, such as '#s g t', before the measurements"},
        {"1\n0\n1\n#s g\n1 1\n", 4, "the data columns name no t"},
        {"1\n0\n1\n#s g t s\n1 1 0 1\n", 4, "the data columns name s twice"},
        {"1\n0\n1\n#s g t\n# t in seconds\n1 1 0 1\n", 6, "expected 3 values (s g t), found 4"},
        {"2\n#x y\n0 0\n10 0\n3\n#s g t\n1 2 0.01\n2 1\n", 8, "expected 3 values (s g t), found 2"},
        {"2\n#x y\n0 0\n10 0\n2\n#s g t err\n1 2 0.01 0.001\n2 1 0.01\n", 8,
         "expected 4 values (s g t err), found 3"},
        {"1\n0\n1\n#t a b c d e f g s\n1 1\n", 5,
         "expected 9 values (t a b c d e f g ...), found 2"},
        {"2\n0\n10\n2\n#s g t\n1 2 0.01\n", 0,
         "the file ends after line 6, where measurement 2 of 2 should follow"},
    };
    for (const auto& c : cases) {
        const SgtReading reading = readSgt(c.text);
        ASSERT_TRUE(reading.error) << c.text;
        EXPECT_EQ(reading.error->line, c.line) << c.text;
        EXPECT_EQ(reading.error->message, c.message) << c.text;
    }
}

// A bad pick costs that pick and not the file. Of two picks for the same shot and geophone the
// first is kept, and the warning at the second names the first one's line.
TEST(SgtReader, InvalidPicksAreLeftOutAndNamedByLine) {
    const SgtReading reading = readSgt(fixture("invalid_picks.sgt"));
    ASSERT_FALSE(reading.error);
    const struct {
        int line;
        const char* message;
    } expected[] = {
        {16, "pick left out: s = 12 is not a sensor (1 to 8)"},
        {20, "pick left out: g = 0 is not a sensor (1 to 8)"},
        {22, "pick left out: t = nan is not a finite number"},
        {25, "pick left out: t = inf is not a finite number"},
        {27, "pick left out: g = 2.5 is not a sensor (1 to 8)"},
        {30, "pick left out: shot 8 at geophone 6 was picked on line 29 already"},
    };
    // The counts must agree before the loop indexes both lists with the same number.
    ASSERT_EQ(reading.content.warnings.size(), std::size(expected));
    for (std::size_t at = 0; at < std::size(expected); ++at) {
        EXPECT_EQ(reading.content.warnings[at].line, expected[at].line);
        EXPECT_EQ(reading.content.warnings[at].message, expected[at].message);
    }
    // Twelve picks remain, the repeated one counted once: six geophones for two shots.
    EXPECT_EQ(reading.content.picks.size(), 12u);
}

// The plain file is checked by its numbers and then serves as the measure for the other layouts.
TEST(SgtReader, EveryLayoutOfOneProfileGivesTheSameSensorsAndPicks) {
    const SgtReading plain = readSgt(fixture("off_end_shots.sgt"));
    ASSERT_FALSE(plain.error);
    ASSERT_EQ(plain.content.sensorX.size(), 9u);
    EXPECT_EQ(plain.content.sensorX[6], -5.0);
    ASSERT_EQ(plain.content.picks.size(), 18u);
    // The file numbers sensors from 1 and the reader's indices start at 0, so shot 6 is the file's
    // sensor 7, at -5 m.
    EXPECT_EQ(plain.content.picks[0].shot, 6u);
    EXPECT_EQ(plain.content.picks[0].geophone, 0u);
    EXPECT_EQ(plain.content.picks[0].timeMs, 2.5);
    EXPECT_EQ(plain.content.picks[0].line, 14);
    for (const char* name : {"g_s_t_order.sgt", "milliseconds.sgt", "crlf.sgt", "millimetres.sgt",
                             "topography.sgt", "comments.sgt"}) {
        const SgtReading other = readSgt(fixture(name));
        ASSERT_FALSE(other.error) << name << ": " << other.error->message;
        EXPECT_TRUE(other.content.warnings.empty()) << name;
        ASSERT_EQ(other.content.sensorX.size(), plain.content.sensorX.size()) << name;
        // Compared as floats, because converting a unit such as millimetres may change the last
        // bits of a double.
        for (std::size_t at = 0; at < plain.content.sensorX.size(); ++at)
            EXPECT_FLOAT_EQ(static_cast<float>(other.content.sensorX[at]),
                            static_cast<float>(plain.content.sensorX[at]))
                << name << " sensor " << at + 1;
        ASSERT_EQ(other.content.picks.size(), plain.content.picks.size()) << name;
        // The first twelve picks are those of the two end shots.
        for (std::size_t at = 0; at < 12; ++at) {  // the middle shot's times differ by file
            EXPECT_EQ(other.content.picks[at].shot, plain.content.picks[at].shot) << name;
            EXPECT_EQ(other.content.picks[at].geophone, plain.content.picks[at].geophone) << name;
            EXPECT_FLOAT_EQ(static_cast<float>(other.content.picks[at].timeMs),
                            static_cast<float>(plain.content.picks[at].timeMs))
                << name << " pick " << at + 1;
        }
    }
}

// A file written with CR alone, or with the line ends mixed, reads as the LF file does, to the
// numbers of the lines.
TEST(SgtReader, EveryKindOfLineEndEndsALine) {
    const std::string plain = fixture("off_end_shots.sgt");
    const SgtReading expected = readSgt(plain);
    // Replaces the line ends one for one, so the number of lines stays the same.
    std::string crOnly = plain;
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    std::string mixed;
    // Takes LF, CR LF and CR in turn; the counter moves on at line ends alone, since the other
    // branch does not evaluate it. An empty line right after a CR end would have LF as its own
    // end, and the two would read as one CR LF, so the source file must have none there.
    for (std::size_t at = 0, line = 0; at < plain.size(); ++at)
        mixed += plain[at] != '\n' ? std::string(1, plain[at])
                                   : std::array<const char*, 3>{"\n", "\r\n", "\r"}[line++ % 3];
    for (const std::string& text : {crOnly, mixed}) {
        const SgtReading reading = readSgt(text);
        ASSERT_FALSE(reading.error) << reading.error->message;
        // Exact equality is right here: the digits are the same and no unit differs.
        EXPECT_EQ(reading.content.sensorX, expected.content.sensorX);
        ASSERT_EQ(reading.content.picks.size(), expected.content.picks.size());
        for (std::size_t at = 0; at < expected.content.picks.size(); ++at) {
            EXPECT_EQ(reading.content.picks[at].line, expected.content.picks[at].line);
            EXPECT_EQ(reading.content.picks[at].timeMs, expected.content.picks[at].timeMs);
        }
    }
    const SgtReading broken = readSgt("2\r#x y\r0 0\r\rabc 0\r");
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->line, 5);
}

// Bytes a terminal takes as commands never reach it from a message: a line holding an OSC
// title sequence and a colour change is quoted escaped, as is a byte that is not UTF-8.
TEST(SgtReader, MessagesShowControlBytesAndInvalidUtf8Escaped) {
    // The escape byte 0x1b and the bell 0x07 become visible text, while the printable characters
    // around them stay as they are.
    const SgtReading title = readSgt("\x1b]0;PWNED\x07\x1b[31m\n");
    ASSERT_TRUE(title.error);
    EXPECT_EQ(title.error->message,
              "expected the number of sensors, found '\\x1b]0;PWNED\\x07\\x1b[31m'");
    // 0xff and 0x9b form no valid UTF-8 and are escaped byte by byte. The two bytes 0xc3 0xa9 are
    // a valid character and appear unchanged in the message. Both faults concern single picks, so
    // the reading itself succeeds.
    const SgtReading picks = readSgt("2\n0\n10\n2\n#s g t\n1 2 \xff\x9b\n2 \xc3\xa9 0.01\n");
    ASSERT_FALSE(picks.error);
    ASSERT_EQ(picks.content.warnings.size(), 2u);
    EXPECT_EQ(picks.content.warnings[0].message,
              "pick left out: t = \\xff\\x9b is not a finite number");
    EXPECT_EQ(picks.content.warnings[1].message,
              "pick left out: g = \xc3\xa9 is not a sensor (1 to 2)");
}

// The height of a sensor is its z, or its y where the file gives no z (a profile's two
// coordinates), in the unit its column names.
TEST(SgtReader, ElevationsAreZOrElseYInMetres) {
    // Without a column line the values are x, y and z by their place. A sensor whose line stops
    // after x has no elevation although its neighbour has one, and an infinite height counts as
    // none instead of stopping the reader.
    const struct {
        const char* positions;
        std::optional<double> first;
        std::optional<double> second;
    } cases[] = {
        {"#x y z\n0 7 101.5\n10 7 102\n", 101.5, 102.0},
        {"#x z\n0 101.5\n10 102\n", 101.5, 102.0},
        {"#z x\n101.5 0\n102 10\n", 101.5, 102.0},
        {"#x y\n0 101.5\n10 102\n", 101.5, 102.0},
        {"#x/mm z/cm\n0 10150\n10000 10200\n", 101.5, 102.0},
        {"0 0 101.5\n10 0 102\n", 101.5, 102.0},
        {"0 101.5\n10 102\n", 101.5, 102.0},
        {"0\n10 102\n", std::nullopt, 102.0},
        {"#x\n0\n10\n", std::nullopt, std::nullopt},
        {"#x z\n0 inf\n10 102\n", std::nullopt, 102.0},
    };
    for (const auto& c : cases) {
        // Two sensors, then the positions, then 0 measurements, which spares the data columns.
        const SgtReading reading = readSgt(std::string("2\n") + c.positions + "0\n");
        ASSERT_FALSE(reading.error) << c.positions << reading.error->message;
        ASSERT_EQ(reading.content.sensorElevation.size(), 2u) << c.positions;
        EXPECT_EQ(reading.content.sensorElevation[0], c.first) << c.positions;
        EXPECT_EQ(reading.content.sensorElevation[1], c.second) << c.positions;
        // x must be found wherever its column stands and in its own unit: 10000 mm is 10 m.
        EXPECT_EQ(reading.content.sensorX[1], 10.0) << c.positions;
    }
}

// Two horizontal coordinates beside z: a line at any bearing is measured along its straight
// fit, in UTM coordinates too; a sensor off it by more than 1 % of its length is refused.
TEST(SgtReader, AnXyzLineIsMeasuredAlongItsStraightFit) {
    // Positions are distances along the fitted line from its lowest end, not from the first
    // sensor: the line from north to south gives 10, 5 and 0. At 45 degrees the second sensor lies
    // sqrt(3 * 3 + 3 * 3) = sqrt(18) m along.
    const struct {
        const char* name;
        std::string positions;
        std::vector<double> along;
    } cases[] = {
        {"at 45 degrees",
         "#x y z\n0 0 10\n3 3 11\n6 6 12\n",
         {0, std::sqrt(18.0), std::sqrt(72.0)}},
        {"north to south in UTM coordinates",
         "#x y z\n512000.25 5500030.37 80\n512000.25 5500025.37 81\n512000.25 5500020.37 82\n",
         {10.0, 5.0, 0.0}},
        {"off by 0.5 % of its length", "#x y z\n0 0 1\n50 0.5 1\n100 0 1\n", {0.0, 50.0, 100.0}},
    };
    for (const auto& c : cases) {
        const SgtReading reading = readSgt("3\n" + c.positions + "0\n");
        ASSERT_FALSE(reading.error) << c.name << ": " << reading.error->message;
        // Tells the caller that sensorX holds distances along the line and not the file's own x.
        EXPECT_TRUE(reading.content.alongLine) << c.name;
        for (std::size_t i = 0; i < 3; ++i) {
            // The foot of (50, 0.5) on the fit lies within 0.01 mm of x = 50.
            EXPECT_NEAR(reading.content.sensorX[i], c.along[i], 1e-5) << c.name << ", sensor " << i;
        }
        EXPECT_EQ(reading.content.sensorElevation[0].has_value(), true) << c.name;
        ASSERT_FALSE(reading.content.warnings.empty()) << c.name;
        // The change of coordinates is announced as the last warning, so a successful reading
        // still says what was done.
        EXPECT_NE(reading.content.warnings.back().message.find("along their straight line"),
                  std::string::npos);
    }
    // The fit through y = 0, 2 and 0 runs at 2/3 m, so the middle sensor is 2 - 2/3 = 1.333333 m
    // off, more than 1 % of the 100 m. The error stands at that sensor's line, the fourth.
    const SgtReading off = readSgt("3\n#x y z\n0 0 1\n50 2 1\n100 0 1\n0\n");
    ASSERT_TRUE(off.error);
    EXPECT_EQ(off.error->line, 4);
    EXPECT_NE(off.error->message.find("sensor 2 stands 1.333333 m off the straight line"),
              std::string::npos)
        << off.error->message;
}

TEST(SgtReader, UnknownUnitsAreTakenAsMetresAndSecondsAndSaidSo) {
    // The byte order mark is a literal of its own: joined to the next one, the digit 2 would be
    // read as part of the last hexadecimal escape.
    const SgtReading reading = readSgt(
        "\xEF\xBB\xBF"
        "2\n#x/ft\n0\n3\n1\n#s g t/min\n1 2 1\n");
    ASSERT_FALSE(reading.error);
    ASSERT_EQ(reading.content.warnings.size(), 2u);
    // The warning stands at the line naming the columns, and there is one for the column rather
    // than one per value.
    EXPECT_EQ(reading.content.warnings[0].line, 2);
    EXPECT_EQ(reading.content.warnings[0].message, "unit 'ft' of x is not known; taken as metres");
    EXPECT_EQ(reading.content.warnings[1].message,
              "unit 'min' of t is not known; taken as seconds");
    EXPECT_EQ(reading.content.sensorX[1], 3.0);
    // 1 is taken as a second, which is 1000 ms.
    EXPECT_EQ(reading.content.picks[0].timeMs, 1000.0);
}

// With a count of 0 the reader asks for no column line, although any measurement would need one.
TEST(SgtReader, NoMeasurementsNeedNoDataColumns) {
    const SgtReading reading = readSgt("2\n0\n10\n0\n");
    ASSERT_FALSE(reading.error);
    EXPECT_TRUE(reading.content.picks.empty());
}

// Of two columns beside x the one that is zero throughout is passed over. With y zero the height
// is z; with z zero it is y, so no straight line has to be fitted and x stays as written.
TEST(SgtReader, ElevationsComeFromZOrElseFromY) {
    const struct {
        const char* positions;
        std::optional<double> first;
        std::optional<double> second;
    } cases[] = {
        {"#x y z\n0 0 101.5\n5 0 102\n", 101.5, 102.0}, {"#x y\n0 101.5\n5 102\n", 101.5, 102.0},
        {"#x y z\n0 101.5 0\n5 102 0\n", 101.5, 102.0}, {"#x z/cm\n0 150\n5 250\n", 1.5, 2.5},
        {"0\n5\n", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const SgtReading reading =
            readSgt("2\n" + std::string(c.positions) + "1\n#s g t\n1 2 0.01\n");
        ASSERT_FALSE(reading.error) << c.positions << reading.error->message;
        ASSERT_EQ(reading.content.sensorElevation.size(), 2u) << c.positions;
        EXPECT_EQ(reading.content.sensorElevation[0], c.first) << c.positions;
        EXPECT_EQ(reading.content.sensorElevation[1], c.second) << c.positions;
    }
}

// The err column of uncertainties: in the time's unit, or its own; a value that is not a
// positive number is not used, and the pick keeps its time.
TEST(SgtReader, ThePicksUncertaintiesComeFromTheErrColumn) {
    // The result is in milliseconds whatever the unit: 0.0005 s gives 0.5. An uncertainty without
    // a unit follows the time's, so 0.5 beside t/ms stays 0.5, while err/ms beside a time in
    // seconds is read as milliseconds.
    const struct {
        const char* header;
        const char* value;
        std::optional<double> errorMs;
    } cases[] = {
        {"#s g t err", "0.0005", 0.5},     {"#s g t/ms err", "0.5", 0.5},
        {"#s g t err/ms", "0.25", 0.25},   {"#s g err t", "0.002", 2.0},
        {"#s g t err", "0", std::nullopt}, {"#s g t err", "-0.001", std::nullopt},
        {"#s g t err", "x", std::nullopt},
    };
    for (const auto& c : cases) {
        // In this one header the uncertainty stands before the time, so the two values must change
        // places in the line built below.
        const bool errFirst = std::string_view(c.header) == "#s g err t";
        // Both texts mean 10 ms. The search for "t/ms" does not match "err/ms", whose time is
        // still in seconds.
        const std::string time =
            std::string_view(c.header).find("t/ms") != std::string_view::npos ? "10" : "0.01";
        const std::string text =
            std::string("2\n#x y\n0 0\n10 0\n1\n") + c.header + "\n1 2 " +
            (errFirst ? std::string(c.value) + " " + time : time + " " + c.value) + "\n";
        const SgtReading reading = readSgt(text);
        ASSERT_FALSE(reading.error) << c.header << " " << c.value;
        ASSERT_EQ(reading.content.picks.size(), 1u);
        EXPECT_EQ(reading.content.picks[0].timeMs, 10.0) << c.header;
        EXPECT_EQ(reading.content.picks[0].errorMs, c.errorMs) << c.header << " " << c.value;
        // A value that cannot be used brings one warning, and a usable one brings none.
        EXPECT_EQ(reading.content.warnings.size(), c.errorMs ? 0u : 1u) << c.header << c.value;
    }
    const SgtReading without = readSgt("2\n#x y\n0 0\n10 0\n1\n#s g t\n1 2 0.01\n");
    // Without the column the uncertainty is empty rather than 0. at() throws if no pick was read,
    // so that fault fails the test too.
    EXPECT_FALSE(without.content.picks.at(0).errorMs);
}

}  // namespace
}  // namespace quentaro
