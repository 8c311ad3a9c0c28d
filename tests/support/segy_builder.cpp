// Offsets are the standard's byte numbers less one.
#include "support/segy_builder.h"

#include <cmath>
#include <cstring>

namespace quentaro::testing {
namespace {

// Holds only the byte order and writes into a buffer of the caller's, which must already reach
// past the field, since nothing here grows it.
class Writer {
  public:
    explicit Writer(bool little) : little_(little) {}
    void at(std::string& bytes, std::size_t offset, std::uint64_t value, int width) const {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (little_ ? i : width - 1 - i);
            bytes[offset + static_cast<std::size_t>(i)] =
                static_cast<char>((value >> shift) & 0xFF);
        }
    }

  private:
    bool little_;
};

int sampleBytes(int format) {
    return format == 3 ? 2 : format == 8 ? 1 : 4;
}

// Signed values pass through the signed type of their width and then the unsigned one, so a
// negative sample keeps its two's complement pattern: -1 in format 3 is 0xFFFF. Codes without a
// case are written as IEEE single precision, matching the four bytes sampleBytes gives them.
std::uint64_t sampleBits(double value, int format) {
    switch (format) {
        case 1:
            return ibmBits(value);
        case 2:
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value)));
        case 3:
            return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value)));
        case 8:
            return static_cast<std::uint8_t>(static_cast<std::int8_t>(std::lround(value)));
        default: {
            const auto single = static_cast<float>(value);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &single, 4);
            return bits;
        }
    }
}

}  // namespace

std::uint32_t ibmBits(double value) {
    // Zero has no normalised fraction, and the second loop below would never end on it.
    if (value == 0.0) return 0;
    const std::uint32_t sign = value < 0 ? 0x80000000u : 0;
    double magnitude = std::fabs(value);
    // The exponent is a power of 16 with a bias of 64, and the loops bring the fraction into 1/16
    // up to 1. For -118.625 two divisions give exponent 66 and fraction 0x76A000, so with the sign
    // the result is 0xC276A000.
    int exponent = 64;
    while (magnitude >= 1.0) {
        magnitude /= 16.0;
        ++exponent;
    }
    while (magnitude < 1.0 / 16.0) {
        magnitude *= 16.0;
        --exponent;
    }
    // Truncating keeps the fraction below 2 to the 24th; rounding up could carry into the
    // exponent.
    const auto fraction = static_cast<std::uint32_t>(magnitude * 16777216.0);
    return sign | (static_cast<std::uint32_t>(exponent) << 24) | fraction;
}

std::string buildSegy(const SegySpec& spec) {
    const Writer w(spec.littleEndian);
    // The first trace sets the length for the whole file, so no other trace may hold more samples;
    // a shorter one ends in zeros.
    const std::size_t count = spec.traces.empty() ? 0 : spec.traces.front().samples.size();
    const std::size_t traceBytes = 240 + count * static_cast<std::size_t>(sampleBytes(spec.format));
    // Sized in full before any field is placed: 3200 bytes of text header, 400 of binary header,
    // then the traces. Header fields not set below stay zero.
    std::string bytes(3600 + spec.traces.size() * traceBytes, '\0');
    std::fill(bytes.begin(), bytes.begin() + 3200, '\x40');  // EBCDIC blanks
    w.at(bytes, 3212, spec.traces.size(), 2);
    w.at(bytes, 3216, static_cast<std::uint64_t>(spec.intervalMicroseconds), 2);
    w.at(bytes, 3220, count, 2);
    w.at(bytes, 3224, static_cast<std::uint64_t>(spec.format), 2);
    // Reads 04 03 02 01 in the file, which tells a reader the byte order; big-endian files leave
    // it zero.
    if (spec.littleEndian) w.at(bytes, 3296, 0x01020304u, 4);
    w.at(bytes, 3500, spec.littleEndian ? 0x0200 : 0x0100, 2);
    w.at(bytes, 3502, 1, 2);
    for (std::size_t index = 0; index < spec.traces.size(); ++index) {
        const SegyTraceSpec& t = spec.traces[index];
        const std::size_t h = 3600 + index * traceBytes;
        w.at(bytes, h + 4, index + 1, 4);
        w.at(bytes, h + 12, static_cast<std::uint32_t>(t.channel), 4);
        w.at(bytes, h + 16, static_cast<std::uint32_t>(spec.sourcePoint), 4);
        w.at(bytes, h + 28, static_cast<std::uint16_t>(t.traceId), 2);
        w.at(bytes, h + 40, static_cast<std::uint32_t>(t.groupElevation), 4);
        w.at(bytes, h + 44, static_cast<std::uint32_t>(t.sourceElevation), 4);
        // A negative scalar divides: with -100, a groupX of 250 stands for 2.5.
        w.at(bytes, h + 68, static_cast<std::uint16_t>(spec.elevationScalar), 2);
        w.at(bytes, h + 70, static_cast<std::uint16_t>(spec.coordinateScalar), 2);
        w.at(bytes, h + 72, static_cast<std::uint32_t>(t.sourceX), 4);
        w.at(bytes, h + 80, static_cast<std::uint32_t>(t.groupX), 4);
        w.at(bytes, h + 108, static_cast<std::uint16_t>(t.delayMs), 2);
        w.at(bytes, h + 114, count, 2);
        w.at(bytes, h + 116, static_cast<std::uint64_t>(spec.intervalMicroseconds), 2);
        for (std::size_t i = 0; i < t.samples.size(); ++i)
            w.at(bytes, h + 240 + i * static_cast<std::size_t>(sampleBytes(spec.format)),
                 sampleBits(t.samples[i], spec.format), sampleBytes(spec.format));
    }
    return bytes;
}

}  // namespace quentaro::testing
