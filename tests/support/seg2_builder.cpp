// The builder appends to one string; pointers and sizes are patched in once known.
#include "support/seg2_builder.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace quentaro::testing {
namespace {

// Collects the file's bytes in one byte order. A field whose value comes later is first written as
// zeros of its final width, so filling it in moves nothing behind it.
class Writer {
  public:
    explicit Writer(bool big) : big_(big) {}
    // Width is in bytes, at most 8. 0x3A55 in two bytes gives 3A 55 big-endian and 55 3A
    // little-endian; bits above the width are dropped.
    void put(std::uint64_t value, int width) {
        for (int index = 0; index < width; ++index) {
            const int shift = 8 * (big_ ? width - 1 - index : index);
            bytes_.push_back(static_cast<char>((value >> shift) & 0xFFu));
        }
    }
    void patch(std::size_t at, std::uint64_t value, int width) {
        Writer part(big_);
        part.put(value, width);
        bytes_.replace(at, static_cast<std::size_t>(width), part.bytes_);
    }
    void zeros(std::size_t count) { bytes_.append(count, '\0'); }
    // The outer remainder keeps an aligned size as it is: size 6 gains 2 bytes, size 8 gains 0
    // rather than 4.
    void padToFour() { zeros((4 - bytes_.size() % 4) % 4); }
    void text(const std::string& text) { bytes_ += text; }
    std::size_t size() const { return bytes_.size(); }
    std::string& bytes() { return bytes_; }

  private:
    bool big_;
    std::string bytes_;
};

// Each string is preceded by the distance to the next one, which counts its own two bytes and the
// terminator: "AB" with a one-byte terminator gives 5. A distance of 0 ends the list.
void putStrings(Writer& out, const std::vector<std::string>& strings, const std::string& end) {
    for (const std::string& entry : strings) {
        out.put(2 + entry.size() + end.size(), 2);
        out.text(entry + end);
    }
    out.put(0, 2);
    out.padToFour();
}

// A negative mantissa is its magnitude with all bits inverted, so -5 becomes 0xFFFA, one less than
// in two's complement.
std::uint16_t onesComplement(int mantissa) {
    return mantissa >= 0 ? static_cast<std::uint16_t>(mantissa)
                         : static_cast<std::uint16_t>(~static_cast<std::uint16_t>(-mantissa));
}

// The smallest power of two that brings the magnitude within 32767: 100000 gives 2, since 50000 is
// still too large and 25000 fits. Four bits hold the exponent, hence the limit of 15.
int exponentFor(double value) {
    int exponent = 0;
    while (exponent < 15 && std::fabs(value) / std::ldexp(1.0, exponent) > 32767.0) ++exponent;
    return exponent;
}

// Four samples share ten bytes: a word of four exponents, the first in the lowest bits, then four
// mantissas. Places left over in the last group stay zero, so 5 samples take 20 bytes.
void putTwentyBit(Writer& out, const std::vector<double>& samples) {
    for (std::size_t group = 0; group < samples.size(); group += 4) {
        std::uint16_t exponents = 0;
        int mantissas[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < 4 && group + k < samples.size(); ++k) {
            const int exponent = exponentFor(samples[group + k]);
            exponents = static_cast<std::uint16_t>(exponents | (exponent << (4 * k)));
            mantissas[k] =
                static_cast<int>(std::lround(samples[group + k] / std::ldexp(1.0, exponent)));
        }
        out.put(exponents, 2);
        for (int mantissa : mantissas) out.put(onesComplement(mantissa), 2);
    }
}

void putSamples(Writer& out, const Seg2TraceSpec& trace) {
    if (trace.format == 3) return putTwentyBit(out, trace.samples);
    for (double sample : trace.samples) {
        if (trace.format == 1)
            out.put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample))), 2);
        if (trace.format == 2)
            out.put(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(sample))), 4);
        if (trace.format == 4) {
            const auto single = static_cast<float>(sample);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &single, 4);
            out.put(bits, 4);
        }
        if (trace.format == 5) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &sample, 8);
            out.put(bits, 8);
        }
    }
}

void putTrace(Writer& out, const Seg2TraceSpec& trace, const std::string& end) {
    const std::size_t start = out.size();
    out.put(0x4422, 2);
    out.put(0, 2);  // block size, patched
    out.put(0, 4);  // data size, patched
    out.put(trace.samples.size(), 4);
    out.put(static_cast<std::uint64_t>(trace.format), 1);
    out.zeros(19);
    putStrings(out, trace.strings, end);
    // The block size covers the 32 fixed bytes, the strings and their padding, so it can be set
    // only once the strings are out.
    out.patch(start + 2, out.size() - start, 2);
    const std::size_t dataStart = out.size();
    putSamples(out, trace);
    out.padToFour();
    // Measured after padding: three 16-bit samples take 6 bytes and are recorded as 8, while the
    // sample count stays 3.
    out.patch(start + 4, out.size() - dataStart, 4);
}

}  // namespace

std::string buildSeg2(const Seg2Spec& spec) {
    Writer out(spec.bigEndian);
    out.put(0x3A55, 2);
    out.put(1, 2);
    const std::size_t pointerBytes = 4 * spec.traces.size();
    out.put(pointerBytes, 2);
    out.put(spec.traces.size(), 2);
    out.put(spec.stringTerminator.size(), 1);
    out.text(spec.stringTerminator);
    // Each terminator has a two-byte slot, so it may hold at most two bytes; a longer one would
    // make this unsigned count wrap.
    out.zeros(2 - spec.stringTerminator.size());
    out.put(spec.lineTerminator.size(), 1);
    out.text(spec.lineTerminator);
    out.zeros(2 - spec.lineTerminator.size());
    out.zeros(18);
    out.zeros(pointerBytes);
    putStrings(out, spec.fileStrings, spec.stringTerminator);
    for (std::size_t index = 0; index < spec.traces.size(); ++index) {
        // The fixed header is 32 bytes, so the pointers start there. Each takes the current size,
        // which is where its trace is about to begin.
        out.patch(32 + 4 * index, out.size(), 4);
        putTrace(out, spec.traces[index], spec.stringTerminator);
    }
    return std::move(out.bytes());
}

// Shares the exponent rule and the rounding with putTwentyBit, so 100001 comes back as 100000
// (mantissa 25000, exponent 2).
double twentyBitValue(double value) {
    const int exponent = exponentFor(value);
    return std::ldexp(static_cast<double>(std::lround(value / std::ldexp(1.0, exponent))),
                      exponent);
}

}  // namespace quentaro::testing
