// SEG-Y records through libsegyio: every sample format the program reads, in both byte orders,
// the trace headers' positions with their scalars, the delay, and broken files named with
// their byte.
#include <gtest/gtest.h>

#include <fstream>

#include "records/record_file.h"
#include "state/program_error.h"
#include "support/segy_builder.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

using testing::SegySpec;
using testing::SegyTraceSpec;

// Builds SEG-Y files in memory, writes them to a temporary directory and checks what
// readShotRecord makes of them. gather describes a shot of three traces, testing::buildSegy turns
// the description into bytes, and this function puts them on disk for the reader. Good files must
// give back the described geometry and samples; damaged ones must raise a FileError whose text
// starts with the path. Each test has its own directory but a single file name in it, so a file
// must be read before the next is written.
std::string written(const testing::TemporaryDirectory& directory, const std::string& bytes) {
    const std::string path = directory.file("shot.sgy");
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned. Opening it also empties the file left by an earlier case.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

SegySpec gather(int format, bool little) {
    SegySpec spec;
    spec.format = format;
    spec.littleEndian = little;
    spec.sourcePoint = 101;
    // The raw header integers are scaled on reading: -250 must come back as -2.5, 10050 as 1005.0
    // and the delay of -20 as -0.020 s. The samples are whole numbers between -128 and 127, so
    // even the one-byte format 8 holds them exactly.
    for (int channel = 1; channel <= 3; ++channel)
        spec.traces.push_back({channel,
                               -250,
                               500 * (channel - 1),
                               10050,
                               10000,
                               -20,
                               1,
                               {0, 1, -2, 100, -37, 5.0 * channel}});
    return spec;
}

TEST(SegyReader, EverySampleFormatInBothByteOrders) {
    testing::TemporaryDirectory directory("records");
    for (bool little : {false, true}) {
        for (int format : {1, 2, 3, 5, 8}) {
            SCOPED_TRACE(std::to_string(format) + (little ? " little" : " big"));
            const SegySpec spec = gather(format, little);
            const ShotRecord record =
                readShotRecord(written(directory, testing::buildSegy(spec)), {});
            ASSERT_EQ(record.traces.size(), 3u);
            EXPECT_DOUBLE_EQ(record.sampleInterval, 0.0005);
            EXPECT_DOUBLE_EQ(record.firstSampleTime, -0.020);
            EXPECT_DOUBLE_EQ(record.source.x, -2.5);
            EXPECT_DOUBLE_EQ(*record.source.elevation, 1000.0);
            EXPECT_EQ(record.sourceStation, 101);
            for (std::size_t t = 0; t < 3; ++t) {
                EXPECT_EQ(record.traces[t].channel, static_cast<int>(t) + 1);
                EXPECT_DOUBLE_EQ(record.traces[t].receiver.x, 5.0 * static_cast<double>(t));
                EXPECT_DOUBLE_EQ(*record.traces[t].receiver.elevation, 1005.0);
                std::vector<float> expected;
                for (double v : spec.traces[t].samples) expected.push_back(static_cast<float>(v));
                EXPECT_EQ(record.traces[t].samples, expected);
            }
            EXPECT_EQ(record.format.rfind(little ? "SEG-Y, little-endian" : "SEG-Y, big-endian", 0),
                      0u)
                << record.format;
        }
    }
}

TEST(SegyReader, IbmFloatsKeepTheirFractions) {
    testing::TemporaryDirectory directory("records");
    SegySpec spec = gather(1, false);
    spec.traces[0].samples = {0.15625, -118.625, 3.0e-3, 1.0e6};
    for (std::size_t t = 1; t < 3; ++t) spec.traces[t].samples = spec.traces[0].samples;
    const ShotRecord record = readShotRecord(written(directory, testing::buildSegy(spec)), {});
    EXPECT_FLOAT_EQ(record.traces[0].samples[0], 0.15625f);
    EXPECT_FLOAT_EQ(record.traces[0].samples[1], -118.625f);
    // 0.003 has no finite binary form and is rounded when encoded, hence the tolerance; the other
    // three values fit a 24-bit fraction exactly.
    EXPECT_NEAR(record.traces[0].samples[2], 3.0e-3f, 1e-9f);
    EXPECT_FLOAT_EQ(record.traces[0].samples[3], 1.0e6f);
}

TEST(SegyReader, BrokenFilesAreNamedWithTheirByte) {
    testing::TemporaryDirectory directory("records");
    const std::string good = testing::buildSegy(gather(5, false));
    std::string badFormat = good;
    // Both bytes are 0x09, so the code is 9 * 256 + 9 = 2313 in either byte order.
    badFormat[3224] = 0x09;
    badFormat[3225] = 0x09;
    // The file cut by 3 bytes is reported at byte 3600, where the traces begin, not at the cut.
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {good.substr(0, good.size() - 3),
         ": byte 3600: the traces of 6 samples do not fill the rest of the file whole"},
        {badFormat,
         ": byte 3224: data format code 2313: not SEG-Y, or a format this program does not read"},
        {good.substr(0, 1000),
         ": byte 0: neither a SEG-2 file (its first bytes are not 55 3A) nor SEG-Y (shorter than "
         "its 3600 bytes of headers)"},
    };
    for (const auto& c : cases) {
        const std::string path = written(directory, c.bytes);
        try {
            readShotRecord(path, {});
            ADD_FAILURE() << c.message;
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), path + c.message);
            EXPECT_EQ(error.status(), 2);
        }
    }
}

}  // namespace
}  // namespace quentaro
