// libsegyio hands every header in big-endian order whatever the file's, once told the file's
// order; a little-endian file shows itself by a data format code that makes no sense read
// big-endian. Samples come raw and are turned into floats here (IBM and IEEE by the library).
#include "records/segy_record.h"

#include <segyio/segy.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "records/record_bytes.h"

namespace quentaro {
namespace {

// Reads a SEG-Y file through libsegyio into one shot record. readSegyRecord opens the file and
// SegyReading::take does the rest: layoutOf settles byte order, sample format and trace size, and
// only then can trace headers and samples be read, one trace at a time. The first trace alone
// supplies the source and the delay. What cannot be read raises RecordFault with the byte
// concerned.
constexpr long binaryHeaderOffset = SEGY_TEXT_HEADER_SIZE;

// Closes the file on every way out, including a RecordFault thrown halfway; unique_ptr does not
// call it for a null handle.
struct Closer {
    void operator()(segy_file* file) const { segy_close(file); }
};
using SegyHandle = std::unique_ptr<segy_file, Closer>;

// Serves two ends: which formats are read, and whether the byte order was guessed right. A format
// added here needs its own branch in samplesOf, whose last one takes whatever is left as single
// bytes.
bool knownFormat(int format) {
    return format == SEGY_IBM_FLOAT_4_BYTE || format == SEGY_SIGNED_INTEGER_4_BYTE ||
           format == SEGY_SIGNED_SHORT_2_BYTE || format == SEGY_IEEE_FLOAT_4_BYTE ||
           format == SEGY_SIGNED_CHAR_1_BYTE;
}

// `trace0` is the byte where the first trace's header starts; `traceBytes` counts a trace's
// samples without its header.
struct Layout {
    int format = 0;
    bool littleEndian = false;
    int samples = 0;
    long trace0 = 0;
    int traceBytes = 0;
    int traces = 0;
    std::vector<char> binary = std::vector<char>(SEGY_BINARY_HEADER_SIZE);
};

void readBinaryHeader(segy_file* file, Layout& layout) {
    if (segy_binheader(file, layout.binary.data()) != SEGY_OK)
        throw RecordFault(binaryHeaderOffset,
                          "no binary header: the file is shorter than 3600 bytes");
    layout.format = segy_format(layout.binary.data());
    if (knownFormat(layout.format)) return;
    // Second try with the other byte order: format code 5 of a little-endian file reads as 1280 at
    // first. If this fails too, layout.format still holds the first reading for the message.
    segy_set_format(file, SEGY_LSB);
    if (segy_binheader(file, layout.binary.data()) == SEGY_OK &&
        knownFormat(segy_format(layout.binary.data()))) {
        layout.format = segy_format(layout.binary.data());
        layout.littleEndian = true;
        return;
    }
    // libsegyio numbers header fields from byte 1, while RecordFault takes an offset from 0; hence
    // the - 1 here and below.
    throw RecordFault(SEGY_BIN_FORMAT - 1,
                      "data format code " + std::to_string(layout.format) +
                          ": not SEG-Y, or a format this program does not read");
}

Layout layoutOf(segy_file* file) {
    Layout layout;
    readBinaryHeader(file, layout);
    // From here on the handle knows the file's format and order, which the trace reads in take()
    // depend on.
    segy_set_format(file, layout.format | (layout.littleEndian ? SEGY_LSB : SEGY_MSB));
    layout.samples = segy_samples(layout.binary.data());
    if (layout.samples <= 0)
        throw RecordFault(SEGY_BIN_SAMPLES - 1, "the binary header gives no samples per trace");
    layout.trace0 = segy_trace0(layout.binary.data());
    layout.traceBytes = segy_trsize(layout.format, layout.samples);
    // A negative count of extended headers would put the first trace inside the headers before it.
    if (layout.trace0 < binaryHeaderOffset + SEGY_BINARY_HEADER_SIZE || layout.traceBytes <= 0)
        throw RecordFault(SEGY_BIN_EXT_HEADERS - 1, "the extended headers' count makes no sense");
    // Traces are taken to be equally long: with 1000 samples of 4 bytes each one fills 240 + 4000
    // = 4240 bytes, and the rest of the file must be a multiple of that.
    const int found = segy_traces(file, &layout.traces, layout.trace0, layout.traceBytes);
    if (found != SEGY_OK || layout.traces <= 0)
        throw RecordFault(static_cast<std::uint64_t>(layout.trace0),
                          "the traces of " + std::to_string(layout.samples) +
                              " samples do not fill the rest of the file whole");
    return layout;
}

// Starts from 0, so a lookup that sets nothing reads like an empty field.
std::int32_t field(const std::vector<char>& header, int which) {
    std::int32_t value = 0;
    segy_get_field(header.data(), which, &value);
    return value;
}

// The standard's scalar: positive multiplies, negative divides, zero is one.
double scaled(std::int32_t value, std::int32_t scalar) {
    if (scalar > 0) return static_cast<double>(value) * scalar;
    // A value of 12345 with scalar -100 is 123.45. The scalar becomes a double before its sign is
    // turned, as the lowest integer has no positive counterpart.
    if (scalar < 0) return static_cast<double>(value) / -static_cast<double>(scalar);
    return value;
}

// `raw` must hold layout.traceBytes bytes as segy_readtrace gave them; for float formats it is
// overwritten.
std::vector<float> samplesOf(std::vector<char>& raw, const Layout& layout) {
    std::vector<float> samples(static_cast<std::size_t>(layout.samples));
    const RecordBytes bytes(std::string_view(raw.data(), raw.size()), ByteOrder::big);
    if (layout.format == SEGY_IBM_FLOAT_4_BYTE || layout.format == SEGY_IEEE_FLOAT_4_BYTE) {
        // Converts in place to the machine's own floats, which can then be copied as they are.
        segy_to_native(layout.format, layout.samples, raw.data());
        std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
        for (float& sample : samples)
            if (!std::isfinite(sample)) sample = 0.0f;
        return samples;
    }
    // Each value is first cast to the signed type of its own width, or the sign would be lost: the
    // 16-bit word 0xFFFE is -2, not 65534.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (layout.format == SEGY_SIGNED_INTEGER_4_BYTE)
            samples[i] = static_cast<float>(static_cast<std::int32_t>(bytes.u32At(4 * i)));
        else if (layout.format == SEGY_SIGNED_SHORT_2_BYTE)
            samples[i] = static_cast<float>(static_cast<std::int16_t>(bytes.u16At(2 * i)));
        else
            samples[i] = static_cast<float>(static_cast<signed char>(raw[i]));
    }
    return samples;
}

std::string formatName(const Layout& layout) {
    const char* kind = layout.format == SEGY_IBM_FLOAT_4_BYTE    ? "IBM floats"
                       : layout.format == SEGY_IEEE_FLOAT_4_BYTE ? "IEEE floats"
                                                                 : "integers";
    return std::string("SEG-Y, ") + (layout.littleEndian ? "little-endian, " : "big-endian, ") +
           kind;
}

// Borrows the open file and builds one record from it; take() moves the record out, so it is
// called once.
class SegyReading {
  public:
    SegyReading(segy_file* file, const std::filesystem::path& path) : file_(file) {
        record_.file = path.string();
    }

    ShotRecord take(std::optional<double> firstSampleTime) {
        const Layout layout = layoutOf(file_);
        record_.format = formatName(layout);
        record_.sampleInterval = sampleInterval();
        std::vector<char> header(SEGY_TRACE_HEADER_SIZE);
        // One buffer for all traces: each read refills it, and samplesOf returns its own copy.
        std::vector<char> raw(static_cast<std::size_t>(layout.traceBytes));
        for (int index = 0; index < layout.traces; ++index) {
            // Only for the fault's position. The factors are widened first because offsets in a
            // large file exceed 32 bits.
            const auto at =
                static_cast<std::uint64_t>(layout.trace0) +
                static_cast<std::uint64_t>(index) *
                    static_cast<std::uint64_t>(SEGY_TRACE_HEADER_SIZE + layout.traceBytes);
            if (segy_traceheader(file_, index, header.data(), layout.trace0, layout.traceBytes) !=
                    SEGY_OK ||
                segy_readtrace(file_, index, raw.data(), layout.trace0, layout.traceBytes) !=
                    SEGY_OK)
                throw RecordFault(at, "trace " + std::to_string(index + 1) + " cannot be read");
            addTrace(index, header, samplesOf(raw, layout));
        }
        // Must follow the loop: delay_ is set while the first trace is added.
        record_.firstSampleTime = firstSampleTime.value_or(delay_);
        return std::move(record_);
    }

  private:
    double sampleInterval() {
        float microseconds = 0.0f;
        // The fallback of 0 passed to the library makes a missing interval fail the test instead
        // of passing as a default.
        if (segy_sample_interval(file_, 0.0f, &microseconds) != SEGY_OK || !(microseconds > 0.0f))
            throw RecordFault(SEGY_BIN_INTERVAL - 1, "the headers give no sample interval");
        return static_cast<double>(microseconds) * 1e-6;
    }

    void addTrace(int index, const std::vector<char>& header, std::vector<float> samples) {
        // Coordinates and elevations have separate scalars, read afresh for each trace.
        const std::int32_t scalar = field(header, SEGY_TR_SOURCE_GROUP_SCALAR);
        const std::int32_t elevationScalar = field(header, SEGY_TR_ELEV_SCALAR);
        Trace trace;
        const std::int32_t channel = field(header, SEGY_TR_NUMBER_ORIG_FIELD);
        // A channel that is zero or negative gives way to the trace's place in the file, from 1.
        trace.channel = channel > 0 ? channel : index + 1;
        trace.receiver.x = scaled(field(header, SEGY_TR_GROUP_X), scalar);
        trace.receiver.y = scaled(field(header, SEGY_TR_GROUP_Y), scalar);
        trace.receiver.elevation = scaled(field(header, SEGY_TR_RECV_GROUP_ELEV), elevationScalar);
        trace.receiverGiven = true;
        trace.samples = std::move(samples);
        // Later traces are not compared with this source.
        if (index == 0) {
            record_.source.x = scaled(field(header, SEGY_TR_SOURCE_X), scalar);
            record_.source.y = scaled(field(header, SEGY_TR_SOURCE_Y), scalar);
            record_.source.elevation =
                scaled(field(header, SEGY_TR_SOURCE_SURF_ELEV), elevationScalar);
            record_.sourceGiven = true;
            const std::int32_t point = field(header, SEGY_TR_ENERGY_SOURCE_POINT);
            // Zero is what an unfilled field holds, so it leaves the station unset.
            if (point != 0) record_.sourceStation = point;
            // Milliseconds to seconds: 50 becomes 0.05.
            delay_ = field(header, SEGY_TR_DELAY_REC_TIME) * 1e-3;
        }
        // A trace marked dead is reported but still added, so channels stay complete.
        if (field(header, SEGY_TR_TRACE_ID) == 2)
            record_.oddities.push_back("trace " + std::to_string(index + 1) + " is marked dead");
        record_.traces.push_back(std::move(trace));
    }

    segy_file* file_;
    ShotRecord record_;
    double delay_ = 0.0;
};

}  // namespace

ShotRecord readSegyRecord(const std::filesystem::path& path,
                          std::optional<double> firstSampleTime) {
    // Declared before the reading that borrows it, so the file stays open until the record is
    // done.
    const SegyHandle file(segy_open(path.c_str(), "rb"));
    if (!file) throw RecordFault(0, "cannot be opened as SEG-Y");
    return SegyReading(file.get(), path).take(firstSampleTime);
}

}  // namespace quentaro
