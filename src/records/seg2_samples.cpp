// Each format decodes to a double first, so that one conversion to float, with its checks,
// serves all five.
#include "records/seg2_samples.h"

#include <bit>
#include <cmath>
#include <limits>

namespace quentaro {
namespace {

// 20-bit floating point: a word of four 4-bit exponents, the first sample's in the low
// nibble, then four mantissa words, one's complement with the sign in bit 15; a sample is its
// mantissa times two to its exponent.
double twentyBitSample(const RecordBytes& bytes, std::size_t groupOffset, std::size_t index) {
    const unsigned exponent = (bytes.u16At(groupOffset) >> (4 * index)) & 0xFu;
    const std::uint16_t word = bytes.u16At(groupOffset + 2 + 2 * index);
    const int mantissa =
        (word & 0x8000u) != 0 ? -static_cast<int>(~word & 0x7FFFu) : static_cast<int>(word);
    return std::ldexp(static_cast<double>(mantissa), static_cast<int>(exponent));
}

double rawSample(const RecordBytes& bytes, std::size_t offset, int format, std::size_t index) {
    switch (format) {
        case 1:
            return static_cast<std::int16_t>(bytes.u16At(offset + 2 * index));
        case 2:
            return static_cast<std::int32_t>(bytes.u32At(offset + 4 * index));
        case 3:
            return twentyBitSample(bytes, offset + 10 * (index / 4), index % 4);
        case 4:
            return static_cast<double>(std::bit_cast<float>(bytes.u32At(offset + 4 * index)));
        default:
            return std::bit_cast<double>(bytes.u64At(offset + 8 * index));
    }
}

float toFloat(double value, DecodedSamples& decoded) {
    constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
    if (!std::isfinite(value)) {
        ++decoded.notFinite;
        return 0.0f;
    }
    if (std::fabs(value) > largest) {
        ++decoded.beyondFloat;
        return static_cast<float>(std::copysign(largest, value));
    }
    return static_cast<float>(value);
}

}  // namespace

std::optional<std::uint64_t> seg2SampleBytes(int format, std::uint64_t count) {
    switch (format) {
        case 1:
            return 2 * count;
        case 2:
        case 4:
            return 4 * count;
        case 3:
            return 10 * ((count + 3) / 4);
        case 5:
            return 8 * count;
        default:
            return std::nullopt;
    }
}

DecodedSamples decodeSeg2Samples(const RecordBytes& bytes, std::size_t offset, int format,
                                 std::size_t count, double descale) {
    DecodedSamples decoded;
    decoded.samples.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        decoded.samples.push_back(
            toFloat(rawSample(bytes, offset, format, index) * descale, decoded));
    return decoded;
}

}  // namespace quentaro
