// The zlib stream of runs of rows: zlib's own inflate, which also checks the Adler-32 sum at its
// end, restores every row as often as its run says, for rows that match the row above all but
// one byte, runs longer than one match, and rows too long to be matched a row back.
#include "render/row_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "render/adler_sums.h"
#include "render/row_runs_support.h"

namespace quentaro {
namespace {

// Z_OK with the bytes, or zlib's complaint (a wrong check sum is Z_DATA_ERROR).
int inflated(const std::string& stream, std::size_t expectedSize, std::vector<std::uint8_t>& out) {
    // The 16 spare bytes let a stream that inflates to slightly too much show up as a wrong size
    // and content instead of just a full buffer. They also give zlib a real buffer when nothing is
    // expected.
    out.assign(expectedSize + 16, 0);
    // On entry this is the room in the buffer; uncompress replaces it with the number of bytes
    // written, to which the buffer is then cut.
    uLongf size = static_cast<uLongf>(out.size());
    const int result = uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(stream.data()),
                                  static_cast<uLong>(stream.size()));
    out.resize(size);
    return result;
}

// Lays the rows end to end, so row i starts at i * stride and belongs to lengths[i]. Each row must
// be exactly one stride long, or all the rows after it would be read from the wrong place.
RowRuns runsOf(std::size_t stride, std::vector<std::vector<std::uint8_t>> rows,
               std::vector<std::uint32_t> lengths) {
    RowRuns runs{stride, {}, std::move(lengths)};
    for (const auto& row : rows) {
        EXPECT_EQ(row.size(), stride);
        runs.rows.insert(runs.rows.end(), row.begin(), row.end());
    }
    return runs;
}

// The same seed gives the same bytes on every run, so two calls can make rows that agree. The
// multiplication wraps modulo 2^32, and the byte comes from bits 16 to 23 because the lowest bits
// of such a generator repeat quickly.
std::vector<std::uint8_t> noise(std::size_t length, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::uint8_t& byte : bytes) {
        seed = seed * 1103515245U + 12345U;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

std::vector<std::uint8_t> withLast(std::vector<std::uint8_t> row, std::uint8_t last) {
    row.back() = last;
    return row;
}

struct DeflateCase {
    const char* name;
    RowRuns runs;
};

std::vector<DeflateCase> deflateCases() {
    const std::vector<std::uint8_t> blank(81, 0);
    const std::vector<std::uint8_t> plotRow = withLast(blank, 0x80);
    std::vector<std::uint8_t> runOf300(301, 0x5A);
    runOf300[0] = 0;
    // A deflate match copies 3 to 258 bytes from at most 32768 bytes back. Repeating rows of 259,
    // 260 and 261 bytes therefore leaves 1, 2 or 3 bytes after a full match, and 1 or 2 are too
    // few for a match of their own. A row of 33000 bytes is out of reach of the one below it.
    return {
        {"nothing", runsOf(81, {}, {})},
        {"one byte a row, repeated", runsOf(1, {{7}, {9}}, {3, 1})},
        {"two bytes a row, repeated once", runsOf(2, {{0, 0xC0}, {0, 0x40}}, {2, 2})},
        {"only the last byte differs", runsOf(81, {blank, plotRow, blank}, {3, 2, 1})},
        {"only the first byte differs", runsOf(5, {{0, 1, 2, 3, 4}, {9, 1, 2, 3, 4}}, {1, 1})},
        {"an odd width's short last row byte",
         runsOf(3, {{0, 0xFF, 0xE0}, {0, 0xFF, 0xC0}}, {2, 3})},
        {"repeats that leave 1, 2 and 3 over a match", runsOf(259, {noise(259, 1)}, {2})},
        {"repeats of 260 bytes", runsOf(260, {noise(260, 2)}, {2})},
        {"repeats of 261 bytes", runsOf(261, {noise(261, 3)}, {2})},
        {"a long run of one row", runsOf(81, {blank, plotRow}, {480, 2})},
        {"a run of one byte longer than a match", runsOf(301, {runOf300, noise(301, 4)}, {1, 1})},
        {"noise of every byte value", runsOf(97, {noise(97, 5), noise(97, 6)}, {2, 3})},
        {"rows too long to match a row back",
         runsOf(33000, {noise(33000, 7), withLast(noise(33000, 7), 1)}, {2, 2})},
    };
}

TEST(RowDeflate, ZlibInflatesEveryRowOfEveryRun) {
    for (const DeflateCase& test : deflateCases()) {
        // Text already in the string must survive, since appendRowDeflate adds to the end; the
        // stream proper starts at offset 4.
        std::string stream = "kept";
        appendRowDeflate(test.runs, stream);
        ASSERT_EQ(stream.substr(0, 4), "kept") << test.name;
        const std::vector<std::uint8_t> expected = testing::expandedRows(test.runs);
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(inflated(stream.substr(4), expected.size(), bytes), Z_OK) << test.name;
        EXPECT_EQ(bytes, expected) << test.name;
    }
}

TEST(RowDeflate, RowsThatRepeatTheRowAboveCostFewBytes) {
    std::vector<std::uint8_t> row = noise(81, 8);
    row[0] = 0;
    RowRuns runs =
        runsOf(81, {row, withLast(row, static_cast<std::uint8_t>(row.back() ^ 1))}, {240, 240});
    std::string stream;
    // Each run repeats its row 239 times, 239 * 81 = 19359 bytes or about 76 matches of 258. The
    // limit works out at 182 + 480 = 662 bytes for 38880 bytes of rows.
    appendRowDeflate(runs, stream);
    // The two rows as bytes (at most 9 bits each) and about 150 matches of 258.
    EXPECT_LT(stream.size(), 2 * 81 * 9 / 8 + 160 * 3);
}

TEST(AdlerSums, AreZlibsForPiecesOfAnyLengthRepeated) {
    struct Piece {
        std::vector<std::uint8_t> bytes;
        std::uint32_t times;
    };
    // Long and bright enough to overflow: without a reduction on the way, the second Adler sum
    // would reach 255 * 6000 * 6001 / 2, about 4.59e9, beyond 32 bits.
    std::vector<std::uint8_t> bright(6000, 0xFF);
    std::vector<std::uint8_t> sparse(83, 0);
    sparse[9] = 0x80;
    sparse[82] = 0x01;
    const std::vector<std::vector<Piece>> streams = {
        {},
        {{{1, 2, 3}, 1}},
        {{sparse, 3}, {noise(81, 9), 1}, {sparse, 0}, {noise(13, 10), 2}},
        {{bright, 5}, {noise(7, 11), 1}},
        {{noise(40000, 12), 2}},
    };
    for (std::size_t index = 0; index < streams.size(); ++index) {
        AdlerSums sums;
        // This call returns 1, the starting value of Adler-32, which is also what the empty stream
        // must give.
        uLong zlibs = adler32(0, nullptr, 0);
        for (const Piece& piece : streams[index]) {
            // The repeats are passed as one count here but fed to zlib one by one below; a count
            // of 0 must leave the sums unchanged.
            sums.add(piece.bytes.data(), piece.bytes.size(), piece.times);
            for (std::uint32_t time = 0; time < piece.times; ++time)
                zlibs = adler32(zlibs, piece.bytes.data(), static_cast<uInt>(piece.bytes.size()));
        }
        EXPECT_EQ(sums.check(), zlibs) << "stream " << index;
    }
}

}  // namespace
}  // namespace quentaro
