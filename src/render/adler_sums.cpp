// The stream's sums follow from each piece's own: after a piece of n bytes, every byte before
// it stands n more places from the end.
#include "render/adler_sums.h"

#include <bit>
#include <cstring>

namespace quentaro {
namespace {

constexpr std::uint64_t modulus = 65521;

struct PieceSums {
    std::uint64_t bytes = 0;
    std::uint64_t weighted = 0;
};

// Eight bytes summed at once, as four lanes of 16 bits that cannot overflow: `bytes` is their
// sum, `weighted` the sum of each times its place (0 to 7) in the word, the low byte first.
// The sum of lane j times j is the top lane of the product with the lanes 3, 2, 1, 0.
PieceSums eightSums(std::uint64_t eight) {
    constexpr std::uint64_t lanes = 0x00FF00FF00FF00FFull;
    constexpr std::uint64_t ones = 0x0001000100010001ull;
    constexpr std::uint64_t places = 0x0000000100020003ull;
    const std::uint64_t even = eight & lanes;
    const std::uint64_t odd = (eight >> 8) & lanes;
    const std::uint64_t pairs = even + odd;
    const std::uint64_t pairPlaces = (pairs * places) >> 48;
    return {(pairs * ones) >> 48, 2 * pairPlaces + ((odd * ones) >> 48)};
}

// The weighted sum counts each byte by the bytes from it to the end: for a word at `at`, its
// sum times the bytes from the word to the end, less each byte's place in the word.
PieceSums pieceSums(const std::uint8_t* bytes, std::size_t length) {
    PieceSums sums;
    std::size_t at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= length; at += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, bytes + at, sizeof eight);
            if (eight == 0) continue;
            const PieceSums word = eightSums(eight);
            sums.bytes += word.bytes;
            sums.weighted += word.bytes * (length - at) - word.weighted;
        }
    }
    for (; at < length; ++at) {
        sums.bytes += bytes[at];
        sums.weighted += bytes[at] * (length - at);
    }
    return {sums.bytes % modulus, sums.weighted % modulus};
}

}  // namespace

void AdlerSums::add(const std::uint8_t* bytes, std::size_t length, std::uint32_t times) {
    const PieceSums piece = pieceSums(bytes, length);
    const std::uint64_t shift = length % modulus;
    for (std::uint32_t time = 0; time < times; ++time) {
        weighted_ = (weighted_ + shift * bytes_ + piece.weighted) % modulus;
        bytes_ = (bytes_ + piece.bytes) % modulus;
    }
    length_ += length * times;
}

std::uint32_t AdlerSums::check() const {
    const std::uint64_t first = (1 + bytes_) % modulus;
    const std::uint64_t second = (length_ % modulus + weighted_) % modulus;
    return static_cast<std::uint32_t>(second << 16 | first);
}

}  // namespace quentaro
