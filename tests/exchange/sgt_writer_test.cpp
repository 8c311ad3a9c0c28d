// Pick tables written as .sgt: the layout every reader takes, zero times left out, positions
// shared, and the round trip from a pick file to .sgt and back to the same bytes.
#include "exchange/sgt_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/pick_file_bytes.h"
#include "exchange/reversed_profile.h"
#include "exchange/sgt_reader.h"

namespace quentaro {
namespace {

// Builds small pick tables in memory, passes them through sgtOfPicks and compares the text,
// warnings and errors that come back with exact expected values. Each Row holds a distance and the
// times from the forward and the reverse shot, where a time of 0 means no pick. The last test also
// chains the pick file and .sgt readers behind the writer, so a change in any of them can make it
// fail.
struct Row {
    float distance, forward, reverse;
};

// The count is raised before it is used as an index, so the first row lands at index 1. That makes
// the index the same as the line number in warnings and errors.
PickTable tableOf(const std::vector<Row>& rows) {
    PickTable picks;
    for (const Row& row : rows) {
        const auto at = static_cast<std::size_t>(++picks.pickCount);
        picks.rows[at].distance = row.distance;
        picks.rows[at].forwardTime = row.forward;
        picks.rows[at].reverseTime = row.reverse;
    }
    return picks;
}

TEST(SgtWriter, WritesTheLayoutEveryReaderTakes) {
    // Without a given place, the reverse shot stands at the last distance, 20, which is point 3.
    // Times go from milliseconds to seconds, so 12.5 becomes 0.0125. The zero forward time at 20
    // is dropped, leaving two forward and three reverse measurements.
    const SgtWriting writing =
        sgtOfPicks(tableOf({{0, 5, 30.25f}, {10, 12.5f, 22}, {20, 0, 14}}), std::nullopt);
    ASSERT_FALSE(writing.error);
    EXPECT_EQ(writing.text,
              "3 # shot/geophone points\n#x y\n0 0\n10 0\n20 0\n"
              "5 # measurements\n#s g t\n"
              "1 1 0.005\n1 2 0.0125\n3 1 0.03025\n3 2 0.022\n3 3 0.014\n");
    EXPECT_TRUE(writing.warnings.empty());
}

TEST(SgtWriter, TheReverseShotMayStandBeyondTheRows) {
    // Neither shot has a row here, so x = 0 and x = 20 are added as points 1 and 4, and the pick
    // at 5 belongs to point 2.
    const SgtWriting writing = sgtOfPicks(tableOf({{5, 2, 0}, {15, 0, 0}}), 20.0f);
    ASSERT_FALSE(writing.error);
    EXPECT_EQ(writing.text,
              "4 # shot/geophone points\n#x y\n0 0\n5 0\n15 0\n20 0\n"
              "1 # measurements\n#s g t\n1 2 0.002\n");
    ASSERT_EQ(writing.warnings.size(), 1u);
    EXPECT_EQ(writing.warnings[0].line, 2);
    EXPECT_EQ(writing.warnings[0].message,
              "distance 15 holds no pick; only its position is written");
}

TEST(SgtWriter, TablesWithoutAPlaceForTheReverseShotOrWithClashingPicksAreRefused) {
    const struct {
        std::vector<Row> rows;
        std::optional<float> reverseShot;
        int line;
        const char* message;
    } cases[] = {
        {{{0, 5, 0}},
         std::nullopt,
         0,
         "no row lies after the forward shot (x = 0); give the reverse shot's place with "
         "--reverse-shot X"},
        {{{10, 5, 0}}, -3.0f, 0, "the reverse shot must stand after the forward shot, at x > 0"},
        {{{10, 5, 0}, {20, 6, 0}, {10, 7, 0}},
         std::nullopt,
         3,
         "the distance of line 1 again, with another forward time; one position holds one pick "
         "of each shot"},
        {{{10, 5, -3.4028235e38f}},
         std::nullopt,
         1,
         "the reverse time lies beyond the range of single precision"},
    };
    for (const auto& c : cases) {
        const SgtWriting writing = sgtOfPicks(tableOf(c.rows), c.reverseShot);
        ASSERT_TRUE(writing.error) << c.message;
        EXPECT_EQ(writing.error->line, c.line);
        EXPECT_EQ(writing.error->message, c.message);
        EXPECT_TRUE(writing.text.empty());
    }
    // The same pick twice at one position is one pick.
    EXPECT_FALSE(sgtOfPicks(tableOf({{10, 5, 1}, {10, 5, 0}}), 20.0f).error);
}

TEST(SgtWriter, APickFileThroughSgtAndBackGivesTheSameBytes) {
    // The last two tables have no row at 0, so the forward shot's added position must not come
    // back as a row.
    const std::vector<std::vector<Row>> tables = {
        {{0, 0, 30.25f}, {10, 12.5f, 22}, {20, 18, 14}, {30, 21.5f, 0}},
        {{.0001f, 1.234568e7f, 0.00012345f}, {.5f, -3.25f, 7.000001f}, {99999.99f, 12.3f, 0.1f}},
        {{2.5f, 1, 2}, {5, 3, 4}},
    };
    for (const auto& rows : tables) {
        const std::string pickFile = pickFileBytes(tableOf(rows));
        PickTable loaded;
        readPickRowsOfBytes(pickFile, loaded);
        const SgtWriting writing = sgtOfPicks(loaded, std::nullopt);
        // The message is read only when the assertion fails, so the error is never dereferenced
        // while empty.
        ASSERT_FALSE(writing.error) << writing.error->message;
        const SgtReading reading = readSgt(writing.text);
        ASSERT_FALSE(reading.error) << reading.error->message;
        const PickReading profile = reversedProfileOf(reading.content, {});
        ASSERT_FALSE(profile.error) << profile.error->message;
        EXPECT_EQ(pickFileBytes(profile.picks), pickFile) << writing.text;
    }
}

}  // namespace
}  // namespace quentaro
