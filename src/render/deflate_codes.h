// The fixed Huffman codes of deflate (RFC 1951, 3.2.6) and the writer of their bits, least
// significant bit first as the format packs them, with each Huffman code's bits reversed. The
// tables and the writer are inline, as they run for every byte of a picture.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace quentaro::deflate {

constexpr int longestMatch = 258;
constexpr int shortestMatch = 3;
constexpr std::size_t farthestMatch = 32768;

// In blocks of bytes appended whole, as a byte at a time through push_back costs more than
// the compression itself.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;

    // At most 32 bits.
    void put(std::uint32_t value, int bits) {
        pending_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += bits;
        if (count_ < 32) return;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(block_.data() + used_, &pending_, 4);
            used_ += 4;
        } else {
            for (int byte = 0; byte < 4; ++byte)
                block_[used_++] = static_cast<char>((pending_ >> (8 * byte)) & 0xFFu);
        }
        pending_ >>= 32;
        count_ -= 32;
        if (used_ + 4 > block_.size()) appendBlock();
    }
    // Completes the last byte and appends what is left.
    void finish() {
        for (; count_ > 0; count_ -= 8) {
            block_[used_++] = static_cast<char>(pending_ & 0xFFu);
            pending_ >>= 8;
        }
        count_ = 0;
        appendBlock();
    }

  private:
    void appendBlock() {
        out_.append(block_.data(), used_);
        used_ = 0;
    }

    std::string& out_;
    std::array<char, 4096> block_;
    std::size_t used_ = 0;
    std::uint64_t pending_ = 0;
    int count_ = 0;
};

struct Code {
    std::uint32_t bits = 0;  // reversed, ready to be put
    int length = 0;
};

constexpr std::uint32_t reversed(std::uint32_t code, int bits) {
    std::uint32_t result = 0;
    for (int bit = 0; bit < bits; ++bit) result |= ((code >> bit) & 1u) << (bits - 1 - bit);
    return result;
}

// Symbols 0-255 are bytes, 256 ends the block, 257-285 start a length.
inline constexpr std::array<Code, 288> symbolCodes = [] {
    std::array<Code, 288> codes{};
    for (std::uint32_t symbol = 0; symbol < codes.size(); ++symbol) {
        Code& code = codes[symbol];
        if (symbol < 144)
            code = {reversed(0x30 + symbol, 8), 8};
        else if (symbol < 256)
            code = {reversed(0x190 + symbol - 144, 9), 9};
        else if (symbol < 280)
            code = {reversed(symbol - 256, 7), 7};
        else
            code = {reversed(0xC0 + symbol - 280, 8), 8};
    }
    return codes;
}();

struct CodeRange {
    int base;
    int extraBits;
};

inline constexpr std::array<CodeRange, 29> lengthRanges{{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};

inline constexpr std::array<CodeRange, 30> distanceRanges{{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
    {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
    {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
    {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13},
}};

// A length's or a distance's code and extra bits, as one value put in one go: the extra bits
// follow the code.
constexpr Code rangeCode(Code code, const CodeRange& range, int value) {
    code.bits |= static_cast<std::uint32_t>(value - range.base) << code.length;
    code.length += range.extraBits;
    return code;
}

// Every match length from 3 to 258, found once.
inline constexpr std::array<Code, longestMatch + 1> lengthCodes = [] {
    std::array<Code, longestMatch + 1> codes{};
    for (int length = shortestMatch; length <= longestMatch; ++length) {
        std::size_t code = 0;
        while (code + 1 < lengthRanges.size() && lengthRanges[code + 1].base <= length) ++code;
        codes[static_cast<std::size_t>(length)] =
            rangeCode(symbolCodes[257 + code], lengthRanges[code], length);
    }
    return codes;
}();

// A distance of 1 to 32768: five bits of code, then its extra bits.
constexpr Code distanceCode(int distance) {
    std::size_t code = 0;
    while (code + 1 < distanceRanges.size() && distanceRanges[code + 1].base <= distance) ++code;
    return rangeCode({reversed(static_cast<std::uint32_t>(code), 5), 5}, distanceRanges[code],
                     distance);
}

inline void putSymbol(BitWriter& writer, int symbol) {
    const Code& code = symbolCodes[static_cast<std::size_t>(symbol)];
    writer.put(code.bits, code.length);
}

// One match of 3 to 258 bytes, its length and distance put in one go (31 bits at most).
inline void putMatch(BitWriter& writer, int length, Code distance) {
    const Code& lengthCode = lengthCodes[static_cast<std::size_t>(length)];
    writer.put(lengthCode.bits | distance.bits << lengthCode.length,
               lengthCode.length + distance.length);
}

}  // namespace quentaro::deflate
