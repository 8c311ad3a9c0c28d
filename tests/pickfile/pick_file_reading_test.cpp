// Loading pick time files as people write them: blanks, tabs, missing commas, other line ends,
// filler after the end byte, more rows than the table holds, and files far too large or binary.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "exchange/pick_time_format.h"
#include "pickfile/host_file_system.h"
#include "pickfile/pick_file_rig.h"
#include "pickfile/pick_file_steps.h"

namespace quentaro::testing {
namespace {

// Expected numbers of one table row, in the order the file gives them. It stays an aggregate so
// that cases can be written as {10, 5, 3}, and the values are compared exactly, without a
// tolerance.
struct Row {
    float distance, forward, reverse;
};

// Fills the table before a load, so that a cell the load did not store shows up as 99 instead of
// as a plausible 0.
constexpr float untouched = 99.0f;

PickTable untouchedTable() {
    PickTable picks;
    picks.rows.fill({untouched, untouched, untouched});
    // A count that no case expects: a load that finds no rows has to set it to 0 itself.
    picks.pickCount = 7;
    return picks;
}

// The rows expected from LINES30, stopping at the 24 the table holds. Row 3, for example, is 30,
// 3.5, 97.
std::vector<Row> lines30() {
    std::vector<Row> rows;
    for (int i = 1; i <= 24; ++i)
        rows.push_back({static_cast<float>(i * 10), static_cast<float>(i) + 0.5f,
                        static_cast<float>(100 - i)});
    return rows;
}

// Compares the count, then all 24 rows: those past the expected ones must still hold 99. A failed
// ASSERT_EQ leaves this helper but not the calling test, so the caller goes on to its next case.
void expectRows(const PickTable& picks, const std::vector<Row>& rows, const std::string& file) {
    ASSERT_EQ(picks.pickCount, static_cast<std::int16_t>(rows.size())) << file;
    // Table rows count from 1 and the vector from 0, so row 1 is checked against rows[0].
    for (std::size_t row = 1; row <= 24; ++row) {
        const Row expected =
            row <= rows.size() ? rows[row - 1] : Row{untouched, untouched, untouched};
        EXPECT_EQ(picks.rows[row].distance, expected.distance) << file << " row " << row;
        EXPECT_EQ(picks.rows[row].forwardTime, expected.forward) << file << " row " << row;
        EXPECT_EQ(picks.rows[row].reverseTime, expected.reverse) << file << " row " << row;
    }
}

TEST(PickFileReading, FixtureFilesLoadTheirRows) {
    const std::vector<Row> two = {{10, 5, 3}, {20, 6, 4}};
    const struct {
        const char* name;
        std::vector<Row> rows;
    } cases[] = {
        {"BLANKS", two},
        {"BOM", two},
        {"NOCOMMAS", two},
        {"NOCRLF", two},
        {"LFENDS", two},
        {"TABS", two},
        {"LINES30", lines30()},
        {"EMPTY", {}},
        {"EOFONLY", {}},
        {"FILLER", {{10, 5, 3}}},
        {"NUMBERS", {{-3.25f, 0.5f, 12345680.0f}, {0.0f, 0.0001f, 0.00012345f}}},
    };
    HostFileSystem files({}, QUENTARO_TEST_DATA "/pickfile");
    for (const auto& c : cases) {
        // The first return accepts the drive offered, A; the second ends the name, to which the
        // load step adds .PTF.
        PickFileRig rig(std::string("\r") + c.name + "\r", &files);
        rig.state().picks = untouchedTable();
        const StepEnd end = rig.run(loadPickFile);
        // An error is present just when the step raised one. If the keys ran out instead, the
        // message prints code 0 rather than reading an empty optional.
        ASSERT_TRUE(end.completed)
            << c.name << " code " << (end.error ? static_cast<int>(end.error->code) : 0);
        expectRows(rig.state().picks, c.rows, c.name);
        // One file system serves all the cases, so a file left open here would carry over into the
        // next load.
        EXPECT_FALSE(files.isOpen()) << c.name;
    }
}

TEST(PickFileReading, ATruncatedLastRowFailsWithCodeSixtyTwoKeepingWhatWasRead) {
    HostFileSystem files({}, QUENTARO_TEST_DATA "/pickfile");
    PickFileRig rig("\rSHORTROW\r", &files);
    rig.state().picks = untouchedTable();
    const StepEnd end = rig.run(loadPickFile);
    ASSERT_TRUE(end.error.has_value());
    EXPECT_EQ(end.error->code, ErrorCode::inputPastEnd);
    const PickTable& picks = rig.state().picks;
    // The count covers complete rows: row 2 already has two numbers stored but does not raise it
    // to 2.
    EXPECT_EQ(picks.pickCount, 1);
    EXPECT_EQ(picks.rows[1].distance, 10.0f);
    // The numbers of the incomplete row were stored as they were read.
    EXPECT_EQ(picks.rows[2].distance, 20.0f);
    EXPECT_EQ(picks.rows[2].forwardTime, 6.0f);
    EXPECT_EQ(picks.rows[2].reverseTime, untouched);
}

// One row from the given bytes, read by the rule for numbers.
struct ReadCase {
    // Ends at the first zero byte, so a case cannot contain one; files with such bytes need a
    // std::string, as in the binary test.
    const char* bytes;
    std::vector<Row> rows;
};

// Loads each case's bytes into a table whose rows all hold `untouched`.
void expectRowsRead(std::span<const ReadCase> cases) {
    for (const auto& c : cases) {
        PickFileRig rig("\rT\r");
        rig.memory.putFile("A:T.PTF", c.bytes);
        rig.state().picks = untouchedTable();
        const StepEnd end = rig.run(loadPickFile);
        ASSERT_TRUE(end.completed) << "bytes '" << c.bytes << "'";
        expectRows(rig.state().picks, c.rows, std::string("bytes '") + c.bytes + "'");
    }
}

TEST(PickFileReading, SeparatorsAndLineEnds) {
    // An empty number or a text without digits reads as 0, "2y" gives its leading 2, and &H1F is
    // hexadecimal, 16 + 15 = 31. The end byte also closes the number before it: "3\x1a" gives 3
    // and the 4,5,6 behind it is ignored. That literal is split because a hex escape would
    // otherwise swallow the digit 4.
    const ReadCase cases[] = {
        {"1,2,3\r\n4,5,6\r\n", {{1, 2, 3}, {4, 5, 6}}},
        {"1,2,3\n4,5,6", {{1, 2, 3}, {4, 5, 6}}},
        {"1,2,3\r4,5,6\r", {{1, 2, 3}, {4, 5, 6}}},
        {"1,,3\r\n", {{1, 0, 3}}},
        {"x,2y,&H1F\r\n", {{0, 2, 31}}},
        {"  1  2  3  \n", {{1, 2, 3}}},
        {"1 \r\n2 \n3\x1a"
         "4,5,6\r\n",
         {{1, 2, 3}}},
        {"1\t,\t2\t3", {{1, 2, 3}}},
        // After blanks a lone CR is not a separator: it ends an empty number of its own.
        {"1 \r2\r\n", {{1, 0, 2}}},
        {"1,2,3\r\n\x1a\r\n9,9,9\r\n", {{1, 2, 3}}},
    };
    expectRowsRead(cases);
}

TEST(PickFileReading, AByteOrderMarkIsSkippedAtTheVeryStartOnly) {
    // A misplaced mark becomes part of the number it touches: mark and "4" together read as 0,
    // while the 5 and 6 after the commas are unaffected. A mark with nothing behind it counts as
    // an empty file, not as an incomplete row.
    const ReadCase cases[] = {
        {"\xEF\xBB\xBF"
         "1,2,3\r\n",
         {{1, 2, 3}}},
        {"\xEF\xBB\xBF"
         "\x1a",
         {}},
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB\xBF"
         " 1 2 3",
         {{1, 2, 3}}},
        // Not a whole mark, or not at the start: read as text, which holds no number.
        {"\xEF\xBB"
         "1,2,3\r\n",
         {{0, 2, 3}}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "1,2,3\r\n",
         {{0, 2, 3}}},
        {"1,2,3\r\n\xEF\xBB\xBF"
         "4,5,6\r\n",
         {{1, 2, 3}, {0, 5, 6}}},
    };
    expectRowsRead(cases);
}

TEST(PickFileReading, ABlankLineAfterTheLastRowIsAnIncompleteRow) {
    // One line end after a complete row may be followed by the end of the file. Anything more
    // starts another row: the blank line supplies an empty number, and the input ends before the
    // row has three.
    for (const char* bytes : {"1,2,3\r\n\r\n", "1,2,3\r\n   \r\n", "1,2", "1,2,"}) {
        PickFileRig rig("\rT\r");
        rig.memory.putFile("A:T.PTF", bytes);
        const StepEnd end = rig.run(loadPickFile);
        ASSERT_TRUE(end.error.has_value()) << "bytes '" << bytes << "'";
        EXPECT_EQ(end.error->code, ErrorCode::inputPastEnd) << "bytes '" << bytes << "'";
    }
}

TEST(PickFileReading, ANumberTextIsCutAt255Characters) {
    const std::string zeros(maxNumberTextLength, '0');
    PickFileRig rig("\rLONG\r");
    // Row 1 starts with 255 zeros and then "1", which is cut off, leaving 0. Row 2 has one zero
    // fewer, so its "1" is the 255th character and counts. The cut character is dropped, not read
    // as the next number, since row 1 still has 2 as its forward time.
    rig.memory.putFile("A:LONG.PTF", zeros + "1,2,3\r\n" + zeros.substr(1) + "1,2,3\r\n");
    ASSERT_TRUE(rig.run(loadPickFile).completed);
    EXPECT_EQ(rig.state().picks.pickCount, 2);
    EXPECT_EQ(rig.state().picks.rows[1].distance, 0.0f);  // its "1" was the 256th character
    EXPECT_EQ(rig.state().picks.rows[1].forwardTime, 2.0f);
    EXPECT_EQ(rig.state().picks.rows[2].distance, 1.0f);
}

TEST(PickFileReading, HugeFilesAreReadOnlyAsFarAsTheyAreNeeded) {
    std::string rows;
    for (int i = 0; i < 200000; ++i) rows += "1,2,3\r\n";
    PickFileRig many("\rMANY\r");
    many.memory.putFile("A:MANY.PTF", rows);
    ASSERT_TRUE(many.run(loadPickFile).completed);
    EXPECT_EQ(many.state().picks.pickCount, 24);
    // A row takes 7 characters, so 24 rows are 168; the 2 extra leave room for a little reading
    // ahead. The whole file has 1,400,000.
    EXPECT_LE(many.memory.charactersRead(), 24u * 7u + 2u);

    // Three ways of not reaching the end of a number: digits without end, blanks before a number
    // that does not come, and bytes that are neither digit nor separator.
    for (char filler : {'7', ' ', '\x01'}) {
        PickFileRig huge("\rHUGE\r");
        huge.memory.putFile("A:HUGE.PTF", std::string(20'000'000, filler));
        const StepEnd end = huge.run(loadPickFile);
        ASSERT_TRUE(end.error.has_value()) << "filler " << static_cast<int>(filler);
        EXPECT_EQ(end.error->code, ErrorCode::inputPastEnd);
        // The step must give up at its own limit, with the same error as a file that ends too
        // early, long before the 20,000,000 characters are used up.
        EXPECT_LE(huge.memory.charactersRead(), maxCharactersPerLoad)
            << "filler " << static_cast<int>(filler);
    }
}

TEST(PickFileReading, BinaryFilesEndWithinTheAllowance) {
    std::uint32_t seed = 12345u;
    for (int file = 0; file < 20; ++file) {
        std::string bytes(1'000'000, '\0');
        for (char& byte : bytes) {
            // Unsigned arithmetic wraps at 32 bits, so the fixed seed gives the same bytes on
            // every run. The seed carries on from file to file, which makes their contents differ.
            // The top byte is used because the low bits of such a generator repeat after short
            // periods.
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<char>(seed >> 24);
        }
        PickFileRig rig("\rBIN\r");
        rig.memory.putFile("A:BIN.PTF", bytes);
        const StepEnd end = rig.run(loadPickFile);
        // Both ends are right for random bytes: an end byte may fall between two rows or inside
        // one.
        EXPECT_TRUE(end.completed || (end.error && end.error->code == ErrorCode::inputPastEnd))
            << "file " << file;
        EXPECT_LE(rig.memory.charactersRead(), maxCharactersPerLoad) << "file " << file;
        EXPECT_GE(rig.state().picks.pickCount, 0);
        EXPECT_LE(rig.state().picks.pickCount, 24);
    }
}

}  // namespace
}  // namespace quentaro::testing
