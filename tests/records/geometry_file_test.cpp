// The geometry files of --source-positions and --receiver-positions: the lines they take, the
// faults they name by line, and how records are placed by station or channel number.
#include "records/geometry_file.h"

#include <gtest/gtest.h>

#include "state/program_error.h"

namespace quentaro {
namespace {

// Gives the message of the FileError that the text raises, or "no fault" when it is read, so a bad
// line that is wrongly accepted shows up as a mismatch against the expected message. The name
// "geo.txt" passed here is the one that opens the messages below.
std::string faultOf(std::string_view text) {
    try {
        geometryOfText(text, "geo.txt");
    } catch (const FileError& error) {
        return error.what();
    }
    return "no fault";
}

TEST(GeometryFile, LinesOfOneToThreeCoordinates) {
    // The second line ends the fields in commas and the line in CRLF, the third mixes a tab with
    // spaces and carries a trailing note. The leading comment and the blank line must add no
    // entry, hence a size of 3.
    const GeometryTable table = geometryOfText(
        "# station x y z\n101 0\n\n102, 5.5, 1\r\n103\t10 2 101.25  # a note\n", "g");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_DOUBLE_EQ(table.at(101).x, 0.0);
    EXPECT_FALSE(table.at(101).y);
    EXPECT_DOUBLE_EQ(*table.at(102).y, 1.0);
    EXPECT_FALSE(table.at(102).elevation);
    EXPECT_DOUBLE_EQ(*table.at(103).elevation, 101.25);
}

TEST(GeometryFile, FaultsAreNamedByTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 0\nA 5\n", "geo.txt line 2: expected a station or channel number, found 'A'"},
        {"1\n", "geo.txt line 1: expected NUMBER X [Y [Z]], found 1 values"},
        {"1 0 0 0 0\n", "geo.txt line 1: expected NUMBER X [Y [Z]], found 5 values"},
        {"1 0\n2 x\n", "geo.txt line 2: expected a position in metres, found 'x'"},
        {"1 nan\n", "geo.txt line 1: expected a position in metres, found 'nan'"},
        {"1 1e300\n", "geo.txt line 1: expected a position in metres, found '1e300'"},
        {"1 0\n1 5\n", "geo.txt line 2: number 1 is given on line 1 already"},
        {"1 \x1b[2J\n", "geo.txt line 1: expected a position in metres, found '\\x1b[2J'"},
    };
    // The text is streamed so that a failure shows which case broke.
    for (const auto& c : cases) EXPECT_EQ(faultOf(c.text), c.message) << c.text;
}

// Trace 0 has station 20 and channel 1, and only 20 is in the table, so it lands at 5. Trace 1 has
// no station and falls back to channel 2, at 10.
TEST(GeometryFile, RecordsArePlacedByStationOrElseByChannel) {
    ShotRecord record;
    record.file = "shot.dat";
    record.sourceStation = 7;
    record.traces.resize(2);
    record.traces[0].channel = 1;
    record.traces[0].receiverStation = 20;
    record.traces[1].channel = 2;
    const GeometryTable table = geometryOfText("7 -2.5 0 99\n20 5\n2 10\n", "g");
    placeSource(record, table, "g");
    placeReceivers(record, table, "g");
    EXPECT_TRUE(record.sourceGiven);
    EXPECT_DOUBLE_EQ(record.source.x, -2.5);
    EXPECT_DOUBLE_EQ(*record.source.elevation, 99.0);
    EXPECT_DOUBLE_EQ(record.traces[0].receiver.x, 5.0);
    EXPECT_DOUBLE_EQ(record.traces[1].receiver.x, 10.0);
    EXPECT_TRUE(record.traces[1].receiverGiven);
    // Without a line for number 2 the second trace cannot be placed, and that is an error rather
    // than a trace left without a position.
    const GeometryTable partial = geometryOfText("20 5\n", "g");
    EXPECT_THROW(placeReceivers(record, partial, "g"), FileError);
    record.sourceStation.reset();
    try {
        placeSource(record, table, "g");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "shot.dat: gives no SOURCE_STATION_NUMBER to find in g");
    }
}

}  // namespace
}  // namespace quentaro
