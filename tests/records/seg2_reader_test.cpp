// The SEG-2 reader on files written for the tests (every data format in both byte orders, the
// strings instruments write) and on broken ones: every fault is one message with its byte,
// never a crash and never an allocation the file does not back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "state/program_error.h"
#include "support/seg2_builder.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using testing::Seg2Spec;
using testing::Seg2TraceSpec;

// The order of the strings matters: tests below replace them by index, 1 for DELAY, 3 for
// SAMPLE_INTERVAL and 4 for SOURCE_LOCATION. The default format 4 is 32-bit IEEE float, which
// holds the small whole numbers of these tests exactly.
Seg2TraceSpec traceOf(int channel, double x, std::vector<double> samples, int format = 4) {
    return {{"CHANNEL_NUMBER " + std::to_string(channel), "DELAY 0.000",
             "RECEIVER_LOCATION " + std::to_string(x), "SAMPLE_INTERVAL 0.0005",
             "SOURCE_LOCATION -2.5"},
            std::move(samples),
            format};
}

// The bytes are decoded from memory under the fixed name "shot.sg2", which is why that name opens
// the expected messages.
ShotRecord read(const std::string& bytes, RecordReadingOptions options = {}) {
    return shotRecordOfSeg2Bytes(bytes, "shot.sg2", options);
}

std::string faultOf(const std::string& bytes) {
    try {
        read(bytes);
    } catch (const FileError& error) {
        return error.what();
    }
    return "no fault";
}

TEST(Seg2Reader, EveryDataFormatInBothByteOrders) {
    // The list holds both ends of the 16-bit range, since format 1 stores its samples as 16-bit
    // integers and takes this list unextended.
    const std::vector<double> values{0, 1, -1, 300, -300, 32767, -32768, 12345, -7, 2};
    for (bool big : {false, true}) {
        for (int format = 1; format <= 5; ++format) {
            SCOPED_TRACE("format " + std::to_string(format) + (big ? " big" : " little"));
            std::vector<double> samples = values;
            // Wider formats get a value that 16 bits cannot hold: 2e9 still fits the 32-bit
            // integers of format 2, and 1.5e6 goes to the floating formats 3 to 5. The fraction
            // 0.125 is kept for formats 4 and 5, as the integer formats would lose it.
            if (format != 1) samples.push_back(format == 2 ? 2e9 : 1.5e6);
            if (format >= 4) samples.push_back(0.125);
            Seg2Spec spec{big, {"UNITS METERS"}, {traceOf(1, 0, samples, format)}};
            const ShotRecord record = read(testing::buildSeg2(spec));
            ASSERT_EQ(record.traces.size(), 1u);
            ASSERT_EQ(record.traces[0].samples.size(), samples.size());
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // The 20-bit format keeps a 16-bit mantissa and a small exponent, so a large
                // sample may come back rounded; the expected value is therefore rounded the same
                // way. The others are compared exactly after the cast to float, the type the
                // record stores.
                const double expected =
                    format == 3 ? testing::twentyBitValue(samples[i]) : samples[i];
                EXPECT_EQ(record.traces[0].samples[i], static_cast<float>(expected)) << i;
            }
            EXPECT_EQ(record.format, big ? "SEG-2, big-endian" : "SEG-2, little-endian");
        }
    }
}

// One group of the 20-bit format written out by hand: the first sample's exponent in the low
// nibble of the exponent word, mantissas in one's complement.
TEST(Seg2Reader, TwentyBitGroupAsTheStandardLaysItOut) {
    // Four zero samples make room for exactly one group: a two-byte exponent word and four
    // two-byte mantissas. The file is built little-endian, so the bytes 21 03 are the word 0x0321,
    // with exponents 1, 2, 3 and 0 from the low nibble up. The mantissas are 100, -100 (0xFF9B is
    // the complement of 0x0064), 1 and 32767. Each is multiplied by two to its exponent: 100 * 2 =
    // 200, -100 * 4 = -400, 1 * 8 = 8, 32767 * 1 = 32767.
    Seg2TraceSpec trace = traceOf(1, 0, {0, 0, 0, 0}, 3);
    std::string bytes = testing::buildSeg2({false, {}, {trace}});
    const std::string group(
        "\x21\x03"
        "\x64\x00"
        "\x9B\xFF"
        "\x01\x00"
        "\xFF\x7F",
        10);
    const std::size_t at = bytes.size() - 12;  // ten bytes of data, two of padding
    bytes.replace(at, 10, group);
    const ShotRecord record = read(bytes);
    EXPECT_EQ(record.traces[0].samples, (std::vector<float>{200, -400, 8, 32767}));
}

TEST(Seg2Reader, TheHeadersStringsGiveTheRecord) {
    // UNITS FEET scales the positions only, by 0.3048, while DELAY and SAMPLE_INTERVAL stay in
    // seconds. DESCALING_FACTOR 0.5 turns the stored 2, 4, -6 into 1, 2, -3. The date and time
    // join into one note, and the NOTE text becomes one trimmed note per line. The second trace
    // gives a single coordinate, so its elevation stays empty.
    Seg2Spec spec;
    spec.lineTerminator = "\r\n";
    spec.fileStrings = {"ACQUISITION_DATE 22/MAR/2022", "ACQUISITION_TIME 13:58:30", "UNITS FEET",
                        "VENDOR_GAIN 12", "NOTE FIRST LINE\r\n  SECOND LINE \r\n"};
    spec.traces = {
        {{"CHANNEL_NUMBER 7", "DELAY -0.010", "DESCALING_FACTOR 0.5", "RECEIVER_LOCATION 10 2 3",
          "RECEIVER_STATION_NUMBER 101", "SAMPLE_INTERVAL 0.00025", "SOURCE_LOCATION 0",
          "SOURCE_STATION_NUMBER 99", "STACK 4"},
         {2, 4, -6},
         2},
        {{"CHANNEL_NUMBER 8", "DELAY -0.010", "RECEIVER_LOCATION 20", "SAMPLE_INTERVAL 0.00025",
          "SOURCE_LOCATION 0"},
         {1, 2, 3},
         1}};
    const ShotRecord record = read(testing::buildSeg2(spec));
    EXPECT_DOUBLE_EQ(record.sampleInterval, 0.00025);
    EXPECT_DOUBLE_EQ(record.firstSampleTime, -0.010);
    EXPECT_EQ(record.sourceStation, 99);
    EXPECT_TRUE(record.sourceGiven);
    ASSERT_EQ(record.traces.size(), 2u);
    const Trace& first = record.traces[0];
    EXPECT_EQ(first.channel, 7);
    EXPECT_EQ(first.receiverStation, 101);
    EXPECT_DOUBLE_EQ(first.receiver.x, 10 * 0.3048);
    EXPECT_DOUBLE_EQ(*first.receiver.y, 2 * 0.3048);
    EXPECT_DOUBLE_EQ(*first.receiver.elevation, 3 * 0.3048);
    EXPECT_EQ(first.samples, (std::vector<float>{1, 2, -3}));
    EXPECT_FALSE(record.traces[1].receiver.elevation);
    EXPECT_EQ(record.notes,
              (std::vector<std::string>{"acquired 22/MAR/2022 13:58:30", "note: FIRST LINE",
                                        "note: SECOND LINE", "stack 4"}));
    EXPECT_EQ(record.oddities,
              (std::vector<std::string>{"keywords outside the standard, not read: VENDOR_GAIN"}));
}

TEST(Seg2Reader, ALateTraceIsShiftedOntoTheRecordsTimeAxisUnlessTheFirstSampleIsGiven) {
    Seg2Spec spec{false, {"UNITS METERS"}, {traceOf(1, 0, {1, 2, 3}), traceOf(2, 5, {3, 4, 5})}};
    // The first trace has DELAY 0 and sets the time axis. 0.0015 s at 0.0005 s a sample is three
    // samples, so three zeros go in front of the second trace, which grows from 3 samples to 6.
    spec.traces[1].strings[1] = "DELAY 0.0015";  // three samples late
    const ShotRecord record = read(testing::buildSeg2(spec));
    ASSERT_EQ(record.traces.size(), 2u);
    EXPECT_EQ(record.traces[1].samples, (std::vector<float>{0, 0, 0, 3, 4, 5}));
    EXPECT_EQ(
        record.oddities.back(),
        "trace 2 starts 3 samples late (DELAY 0.0015 s); shifted onto the record's time axis");
    // A first sample time given in the options replaces DELAY for the whole record, so the second
    // trace keeps its three samples unshifted.
    const ShotRecord given = read(testing::buildSeg2(spec), {-0.002});
    EXPECT_DOUBLE_EQ(given.firstSampleTime, -0.002);
    ASSERT_EQ(given.traces.size(), 2u);
    EXPECT_EQ(given.traces[1].samples, (std::vector<float>{3, 4, 5}));
    // 0.002 s is four samples, more than the three the trace has, so it is dropped instead of
    // padded.
    spec.traces[1].strings[1] = "DELAY 0.002";  // later than the trace is long
    EXPECT_EQ(read(testing::buildSeg2(spec)).oddities.back(),
              "trace 2 starts 0.002 s after the shot, later than its own length: left out");
}

// Some instruments write a pre-trigger as a positive DELAY: the reader takes DELAY as the
// standard means it, and says how the option reads it the other way.
TEST(Seg2Reader, APositiveDelayIsTakenAndNamed) {
    Seg2Spec spec{false, {"UNITS METERS"}, {traceOf(1, 0, {1, 2}), traceOf(2, 5, {3, 4})}};
    // Both traces get the same DELAY, so no shift is reported and the list holds the one oddity
    // about the sign. Its advice repeats the value negated, and following it below must silence
    // the message.
    spec.traces[0].strings[1] = spec.traces[1].strings[1] = "DELAY 0.02";
    const ShotRecord record = read(testing::buildSeg2(spec));
    EXPECT_DOUBLE_EQ(record.firstSampleTime, 0.02);
    EXPECT_EQ(record.oddities,
              (std::vector<std::string>{"DELAY puts the first sample 0.02 s after the shot; for an "
                                        "instrument that writes its pre-trigger so, give "
                                        "--first-sample -0.02"}));
    EXPECT_TRUE(read(testing::buildSeg2(spec), {-0.02}).oddities.empty());
}

TEST(Seg2Reader, TracesThatDisagreeWithTheRecordAreNamed) {
    // The empty file strings bring out the message about missing UNITS. A different sample
    // interval costs trace 2 its place, so channel 3 moves up to index 1, whereas a different
    // source position is only reported and the trace stays. The messages count traces as they
    // stand in the file.
    Seg2Spec spec{false, {}, {traceOf(1, 0, {1}), traceOf(2, 5, {1}), traceOf(3, 10, {1})}};
    spec.traces[1].strings[3] = "SAMPLE_INTERVAL 0.001";
    spec.traces[2].strings[4] = "SOURCE_LOCATION 50";
    const ShotRecord record = read(testing::buildSeg2(spec));
    ASSERT_EQ(record.traces.size(), 2u);
    EXPECT_EQ(record.traces[1].channel, 3);
    EXPECT_EQ(
        record.oddities,
        (std::vector<std::string>{
            "no UNITS: positions read as metres",
            "trace 2 has a sample interval of 0.001 s, the record 0.0005 s: left out",
            "trace 3 gives its source at 50 m, the first trace at -2.5 m: the first is kept"}));
}

// Offsets into a file of two traces of four 16-bit samples with one string each: the
// descriptor (32), the pointers (8), the file's end mark (2, padded to 4), then each trace's
// descriptor (32 + 24 + 2 + 2 padding = 60) and its data (8).
std::string twoTraceFile() {
    Seg2TraceSpec trace{{"SAMPLE_INTERVAL 0.0005"}, {1, 2, 3, 4}, 1};
    return testing::buildSeg2({false, {}, {trace, trace}});
}

// Writes the low byte first, to match the little-endian files of twoTraceFile; the caller must
// leave four bytes from `at` within the string.
void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

TEST(Seg2Reader, BrokenFilesFailAtTheByteThatBreaksThem) {
    const std::string good = twoTraceFile();
    // The patches below use fixed offsets, so a change in the builder's layout must stop the test
    // here. Trace 1 starts at 44 with its data at 104, trace 2 at 112 with its data at 172, and
    // the file ends at 180.
    ASSERT_EQ(good.size(), 44u + 2 * 68u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    std::string pointerPast = good, absurdCount = good, noTraces = good, tooMany = good,
                badFormat = good, badMark = good, shared = good, smallBlock = good;
    // Byte 36 is the second pointer. Byte 52 is the sample count of trace 1, whose 4294967295
    // samples of two bytes come to 8589934590, a size that needs more than 32 bits. Bytes 6, 56
    // and 112 are the low bytes of the trace count, of trace 1's data format and of trace 2's
    // mark.
    putU32(pointerPast, 36, 5000);
    putU32(absurdCount, 44 + 8, 0xFFFFFFFFu);
    noTraces[6] = 0;
    tooMany[6] = 3;
    badFormat[44 + 12] = 9;
    badMark[112] = 0;
    {
        // Two small traces pointing at a large one: a small file that would decode to more.
        Seg2TraceSpec large{{"SAMPLE_INTERVAL 0.0005"}, std::vector<double>(1000, 1.0), 1};
        Seg2TraceSpec small{{"SAMPLE_INTERVAL 0.0005"}, {1}, 1};
        shared = testing::buildSeg2({false, {}, {large, small, small}});
        // The three pointers sit at 32, 36 and 40, and the last two are made to repeat the first.
        // The large trace takes 60 + 2000 bytes, so by the second trace the claims reach 44 + 2 *
        // 2060 = 4164, above the 2236 bytes of the file.
        const std::string first = shared.substr(32, 4);
        shared.replace(36, 4, first);
        shared.replace(40, 4, first);
    }
    // Lowers the descriptor size of trace 1 from 60 to 8; the high byte is zero already.
    smallBlock[44 + 2] = 8;
    // A message names the byte of the field that makes the claim, not the place where the file
    // runs out: cut data of trace 2 is reported at 120, its sample count, although the data starts
    // at 172.
    const Case cases[] = {
        {"empty", "", "shot.sg2: byte 0: not a SEG-2 file: its first bytes are not 55 3A"},
        {"short", good.substr(0, 20),
         "shot.sg2: byte 0: the file descriptor (32 bytes) runs past the end of the file (20 "
         "bytes)"},
        {"cut in the pointers", good.substr(0, 38),
         "shot.sg2: byte 32: the trace pointer block (8 bytes at byte 32) runs past the end of the "
         "file (38 bytes)"},
        {"cut in the data", good.substr(0, good.size() - 4),
         "shot.sg2: byte 120: trace 2 claims 4 samples (8 bytes from byte 172), past the end of "
         "the file (176 bytes)"},
        {"pointer past the end", pointerPast,
         "shot.sg2: byte 36: trace 2's pointer (byte 5000) lies outside the traces of the file "
         "(180 bytes)"},
        {"10 GB in a small file", absurdCount,
         "shot.sg2: byte 52: trace 1 claims 4294967295 samples (8589934590 bytes from byte 104), "
         "past the end of the file (180 bytes)"},
        {"no traces", noTraces, "shot.sg2: byte 6: the file holds no traces"},
        {"more traces than pointers", tooMany,
         "shot.sg2: byte 6: 3 traces claimed, but the pointer block of 8 bytes holds 2"},
        {"unknown format", badFormat,
         "shot.sg2: byte 56: trace 1 has data format 9; SEG-2 defines 1 to 5"},
        {"trace without its mark", badMark,
         "shot.sg2: byte 112: trace 2's descriptor has not the mark of one"},
        {"traces sharing bytes", shared,
         "shot.sg2: byte 48: trace 2 shares its bytes with the traces before it: together they "
         "claim 4164 bytes of a file of 2236"},
        {"descriptor shorter than its fixed part", smallBlock,
         "shot.sg2: byte 46: trace 1's descriptor claims 8 bytes, less than 32"},
    };
    for (const Case& c : cases) EXPECT_EQ(faultOf(c.bytes), c.message) << c.name;
}

// Every prefix of a good file fails with a message or reads; none crashes or hangs.
TEST(Seg2Reader, EveryCutOfAFileFailsCleanly) {
    const std::string good = twoTraceFile();
    for (std::size_t size = 0; size < good.size(); ++size) {
        const std::string fault = faultOf(good.substr(0, size));
        // Searching backwards from position 0 tests only the start of the string. A cut that read
        // without error would give "no fault" and fail here too; even the last byte belongs to a
        // sample, so the shortest cut already leaves the data incomplete.
        EXPECT_EQ(fault.rfind("shot.sg2: byte ", 0), 0u) << size << ": " << fault;
    }
}

TEST(Seg2Reader, ARealRecordReadsAsItsInstrumentWroteIt) {
    const std::string path = std::string(QUENTARO_TEST_DATA) + "/records/line45_1.dat";
    const ShotRecord record = readShotRecord(path, {});
    ASSERT_EQ(record.traces.size(), 24u);
    EXPECT_DOUBLE_EQ(record.sampleInterval, 0.00025);
    EXPECT_DOUBLE_EQ(record.firstSampleTime, 0.0);
    EXPECT_DOUBLE_EQ(record.source.x, -2.5);
    // The 24 receivers stand 5 m apart from 0 to 115 m, and 4000 samples at 0.00025 s make one
    // second of record.
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(record.traces[i].channel, static_cast<int>(i) + 1);
        EXPECT_DOUBLE_EQ(record.traces[i].receiver.x, 5.0 * static_cast<double>(i));
        EXPECT_EQ(record.traces[i].samples.size(), 4000u);
    }
    EXPECT_EQ(record.notes.front(), "acquired 22/Mar/2022 13:58:30");
    // These notes are looked up anywhere in the list, so the test depends only on the acquisition
    // note coming first.
    EXPECT_NE(std::find(record.notes.begin(), record.notes.end(), "note: BASE_INTERVAL 5.00"),
              record.notes.end());
    EXPECT_NE(std::find(record.notes.begin(), record.notes.end(), "stack 5"), record.notes.end());
}

TEST(Seg2Reader, AFileThatIsNoRecordIsNamed) {
    testing::TemporaryDirectory directory("records");
    const auto path = directory.path() / "picks.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. Its six bytes have neither the SEG-2 mark nor the length of the SEG-Y headers, and
    // the message must give both reasons.
    std::ofstream(path) << "0 1 2\n";
    try {
        readShotRecord(path, {});
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  path.string() +
                      ": byte 0: neither a SEG-2 file (its first bytes are not 55 3A) nor SEG-Y "
                      "(shorter than its 3600 bytes of headers)");
    }
    // A file that cannot be opened raises the same error type, so a caller needs one handler for
    // both.
    EXPECT_THROW(readShotRecord(directory.path() / "missing.dat", {}), FileError);
}

}  // namespace
}  // namespace quentaro
