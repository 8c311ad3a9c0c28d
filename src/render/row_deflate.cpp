// The fixed Huffman codes of deflate (RFC 1951, 3.2.6), written least significant bit first as
// the format packs them, with each Huffman code's bits reversed. Lengths above 258 are split
// into matches of at most 258; a rest shorter than 3 goes as bytes.
#include "render/row_deflate.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace quentaro {
namespace {

constexpr int longestMatch = 258;
constexpr int shortestMatch = 3;
constexpr std::size_t farthestMatch = 32768;

constexpr std::uint32_t reversed(std::uint32_t code, int bits) {
    std::uint32_t result = 0;
    for (int bit = 0; bit < bits; ++bit) result |= ((code >> bit) & 1u) << (bits - 1 - bit);
    return result;
}

// In blocks of bytes appended whole, as a byte at a time through push_back costs more than
// the compression itself.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}

    void put(std::uint32_t value, int bits) {
        pending_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += bits;
        while (count_ >= 8) {
            block_[used_++] = static_cast<char>(pending_ & 0xFFu);
            pending_ >>= 8;
            count_ -= 8;
        }
        if (used_ + 8 > block_.size()) appendBlock();
    }
    // Completes the last byte and appends what is left.
    void finish() {
        if (count_ > 0) put(0, 8 - count_);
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

// Symbols 0-255 are bytes, 256 ends the block, 257-285 start a length.
constexpr std::array<Code, 288> symbolCodes = [] {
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

void putSymbol(BitWriter& writer, int symbol) {
    const Code& code = symbolCodes[static_cast<std::size_t>(symbol)];
    writer.put(code.bits, code.length);
}

struct CodeRange {
    int base;
    int extraBits;
};

constexpr std::array<CodeRange, 29> lengthCodes{{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};

constexpr std::array<CodeRange, 30> distanceCodes{{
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
constexpr std::array<Code, longestMatch + 1> lengthBits = [] {
    std::array<Code, longestMatch + 1> codes{};
    for (int length = shortestMatch; length <= longestMatch; ++length) {
        std::size_t code = 0;
        while (code + 1 < lengthCodes.size() && lengthCodes[code + 1].base <= length) ++code;
        codes[static_cast<std::size_t>(length)] =
            rangeCode(symbolCodes[257 + code], lengthCodes[code], length);
    }
    return codes;
}();

// A distance of 1 to 32768: five bits of code, then its extra bits.
Code distanceBits(int distance) {
    std::size_t code = 0;
    while (code + 1 < distanceCodes.size() && distanceCodes[code + 1].base <= distance) ++code;
    return rangeCode({reversed(static_cast<std::uint32_t>(code), 5), 5}, distanceCodes[code],
                     distance);
}

// One match of 3 to 258 bytes.
void putMatch(BitWriter& writer, int length, Code distance) {
    const Code& lengthCode = lengthBits[static_cast<std::size_t>(length)];
    writer.put(lengthCode.bits, lengthCode.length);
    writer.put(distance.bits, distance.length);
}

// `length` bytes that repeat those `distance` bytes back, the first `length` of `bytes`.
void putRepeat(BitWriter& writer, const std::uint8_t* bytes, int length, Code distance) {
    while (length >= shortestMatch) {
        const int piece = length < longestMatch ? length : longestMatch;
        putMatch(writer, piece, distance);
        bytes += piece;
        length -= piece;
    }
    for (int at = 0; at < length; ++at) putSymbol(writer, bytes[at]);
}

// A row unlike the one above: each byte, and a run of it as a match one byte back.
void putRow(BitWriter& writer, const std::uint8_t* row, std::size_t stride, Code previousByte) {
    for (std::size_t at = 0; at < stride;) {
        putSymbol(writer, row[at]);
        std::size_t end = at + 1;
        while (end < stride && row[end] == row[at]) ++end;
        putRepeat(writer, row + at + 1, static_cast<int>(end - at - 1), previousByte);
        at = end;
    }
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

}  // namespace

void appendRowDeflate(const std::vector<std::uint8_t>& rows, std::size_t stride, std::string& out) {
    // A 32 KB window, no preset dictionary, and the check bits that make the header a
    // multiple of 31.
    out.push_back(static_cast<char>(0x78));
    out.push_back(static_cast<char>(0x01));
    BitWriter writer(out);
    writer.put(1, 1);  // the final block
    writer.put(1, 2);  // of the fixed codes
    const std::size_t rowCount = stride == 0 ? 0 : rows.size() / stride;
    const Code rowAbove = distanceBits(static_cast<int>(stride <= farthestMatch ? stride : 1));
    const Code previousByte = distanceBits(1);
    // The check sum of a repeated row is that of the row it repeats, joined on.
    uLong check = adler32(0, nullptr, 0);
    uLong rowCheck = check;
    for (std::size_t row = 0; row < rowCount; ++row) {
        const std::uint8_t* bytes = rows.data() + row * stride;
        if (row > 0 && stride <= farthestMatch && std::memcmp(bytes, bytes - stride, stride) == 0) {
            putRepeat(writer, bytes, static_cast<int>(stride), rowAbove);
        } else {
            putRow(writer, bytes, stride, previousByte);
            rowCheck = adler32(adler32(0, nullptr, 0), bytes, static_cast<uInt>(stride));
        }
        check = adler32_combine(check, rowCheck, static_cast<z_off_t>(stride));
    }
    putSymbol(writer, 256);
    writer.finish();
    putBigEndian(out, static_cast<std::uint32_t>(check));
}

}  // namespace quentaro
