// Picks taken from a file by its path, as the commands take them: the format by the name, a
// pick file read as the load step reads it, and the errors with their lines.
#include "exchange/pick_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using testing::TemporaryDirectory;

// Writes the bytes in binary mode, so that CR LF and the 0x1A end mark arrive unchanged on every
// platform, and returns the path. The temporary stream is closed before the return, so the reader
// finds the complete file.
std::string put(const TemporaryDirectory& directory, const std::string& name,
                const std::string& bytes) {
    std::ofstream(directory.file(name), std::ios::binary) << bytes;
    return directory.file(name);
}

// The ending counts, not the presence of the letters: "sgt" without a dot is unknown, and the dot
// in the directory name "dir.x" does not disturb the choice.
TEST(PickSource, TheFormatComesFromTheNameInAnyCase) {
    EXPECT_EQ(pickFormatOf("line3.sgt"), PickFormat::sgt);
    EXPECT_EQ(pickFormatOf("dir.x/LINE3.SGT"), PickFormat::sgt);
    EXPECT_EQ(pickFormatOf("SITE7.PTF"), PickFormat::pickFile);
    EXPECT_EQ(pickFormatOf("site7.ptf"), PickFormat::pickFile);
    EXPECT_EQ(pickFormatOf("site7.txt"), PickFormat::unknown);
    EXPECT_EQ(pickFormatOf("sgt"), PickFormat::unknown);
}

// Spaces around the commas are allowed and the 0x1A byte adds no row. The rows array counts from
// 1, so the second line, "10 , 12.5 , 22", is rows[2].
TEST(PickSource, APickFileGivesItsRowsAsTheLoadStepReadsThem) {
    const TemporaryDirectory directory;
    const PickReading reading =
        readPickSource(put(directory, "A.PTF", "0,5,30.25\r\n10 , 12.5 , 22\r\n\x1a"), {});
    ASSERT_FALSE(reading.error);
    EXPECT_EQ(reading.picks.pickCount, 2);
    EXPECT_EQ(reading.picks.rows[2].distance, 10.0f);
    EXPECT_EQ(reading.picks.rows[2].forwardTime, 12.5f);
    EXPECT_EQ(reading.picks.rows[1].reverseTime, 30.25f);
}

TEST(PickSource, RowsBeyondTheTwentyFourthAreNamed) {
    const TemporaryDirectory directory;
    std::string lines;
    for (int row = 1; row <= 30; ++row) lines += std::to_string(row) + ",1,2\r\n";
    const PickReading reading = readPickSource(put(directory, "LONG.PTF", lines), {});
    ASSERT_FALSE(reading.error);
    EXPECT_EQ(reading.picks.pickCount, 24);
    ASSERT_EQ(reading.warnings.size(), 1u);
    EXPECT_EQ(reading.warnings[0].line, 25);
    EXPECT_EQ(reading.warnings[0].message,
              "a pick file holds at most 24 rows; the 6 lines from here on are not read");
}

// A line of 0 means that the fault concerns the file or the choice as a whole. An .sgt file and a
// pick file report a row cut short in the same way, at the row's own line.
TEST(PickSource, FilesThatGiveNoRowsSayWhy) {
    const TemporaryDirectory directory;
    // One chosen shot is enough to have a pick file refused, since its two shots are already
    // settled.
    const ShotChoice someShot{10.0, std::nullopt, std::nullopt};
    const struct {
        std::string path;
        ShotChoice choice;
        int line;
        std::string message;
    } cases[] = {
        {put(directory, "CUT.PTF", "10,5,3\r\n20,6"),
         {},
         2,
         "expected 3 numbers (distance, forward time, reverse time), found fewer before the end "
         "of the file"},
        {put(directory, "B.PTF", "10,5,3\r\n"), someShot, 0,
         "--forward-shot, --reverse-shot and --geophones choose among the shots of an .sgt "
         "file; a pick file has its two"},
        {put(directory, "short.sgt", "2\n#x y\n0 0\n10 0\n1\n#s g t\n1 2\n"),
         {},
         7,
         "expected 3 values (s g t), found 2"},
        {directory.file("missing.sgt"), {}, 0, "cannot read: No such file or directory"},
        // Beyond the float range: the load step would hold the largest float, no pick.
        {put(directory, "BIG.PTF", "0,1,2\r\n10,5,-1e39\r\n\x1a"),
         {},
         2,
         "the reverse time lies beyond the range of single precision"},
        {put(directory, "FAR.PTF", "1e40,5,3\r\n\x1a"),
         {},
         1,
         "the distance lies beyond the range of single precision"},
        {put(directory, "picks.txt", "10,5,3\r\n"),
         {},
         0,
         "not a file of picks: the name ends neither in .sgt nor in .PTF"},
    };
    for (const auto& c : cases) {
        const PickReading reading = readPickSource(c.path, c.choice);
        ASSERT_TRUE(reading.error) << c.path;
        EXPECT_EQ(reading.error->line, c.line) << c.path;
        EXPECT_EQ(reading.error->message, c.message) << c.path;
    }
}

// The six warnings are those the .sgt reader gives for this file's bad picks. With nothing chosen,
// the profile built from the remaining picks adds none of its own.
TEST(PickSource, AnSgtFileGivesTheWarningsOfTheReaderAndOfTheChoice) {
    const PickReading reading = readPickSource(
        std::string(QUENTARO_TEST_DATA) + "/sgt/invalid_picks.sgt", ShotChoice{{}, {}, {}});
    ASSERT_FALSE(reading.error);
    EXPECT_EQ(reading.picks.pickCount, 6);
    EXPECT_EQ(reading.warnings.size(), 6u);
    // problemText puts the file name and the line in front of the message; the name is the
    // caller's and need not be the path that was read.
    EXPECT_EQ(problemText("IN.sgt", reading.warnings[0]),
              "IN.sgt line 16: pick left out: s = 12 is not a sensor (1 to 8)");
}

}  // namespace
}  // namespace quentaro
