// Each row is matched greedily against the row above, else against a run of its own bytes,
// measured eight bytes at a time; where neither has three bytes the byte goes as itself. The
// repeats of a run are one match a row back, split into pieces the format allows.
#include "render/row_deflate.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "render/adler_sums.h"
#include "render/deflate_codes.h"

namespace quentaro {
namespace {

using deflate::BitWriter;
using deflate::Code;

// The first byte where the two differ, at most `most`; they may overlap.
std::size_t commonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t most) {
    std::size_t length = 0;
    for (; length + 8 <= most; length += 8) {
        std::uint64_t eightOfA = 0;
        std::uint64_t eightOfB = 0;
        std::memcpy(&eightOfA, a + length, sizeof eightOfA);
        std::memcpy(&eightOfB, b + length, sizeof eightOfB);
        const std::uint64_t differ = eightOfA ^ eightOfB;
        if (differ == 0) continue;
        const int bit = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                   : std::countl_zero(differ);
        return length + static_cast<std::size_t>(bit / 8);
    }
    while (length < most && a[length] == b[length]) ++length;
    return length;
}

// `length` bytes, at least a match, that repeat those `distance` back; the pieces leave no rest
// shorter than a match.
void putRepeat(BitWriter& writer, std::size_t length, Code distance) {
    if (length <= deflate::longestMatch) {
        deflate::putMatch(writer, static_cast<int>(length), distance);
        return;
    }
    while (length > 0) {
        std::size_t piece = std::min<std::size_t>(length, deflate::longestMatch);
        if (length - piece > 0 && length - piece < deflate::shortestMatch)
            piece = length - deflate::shortestMatch;
        deflate::putMatch(writer, static_cast<int>(piece), distance);
        length -= piece;
    }
}

struct RowDistances {
    Code rowBack;
    Code byteBack = deflate::distanceCode(1);
};

// Whether the three bytes from `bytes` repeat those from `earlier`; they may overlap.
bool threeSame(const std::uint8_t* bytes, const std::uint8_t* earlier) {
    return bytes[0] == earlier[0] && bytes[1] == earlier[1] && bytes[2] == earlier[2];
}

// `above`: the row before it in the stream, nullptr when there is none within reach. Most bytes
// that match neither fail at their first byte, so each is tried three bytes at a time before
// its length is measured.
void putRow(BitWriter& writer, const std::uint8_t* row, const std::uint8_t* above,
            std::size_t stride, const RowDistances& distances) {
    for (std::size_t at = 0; at < stride;) {
        const std::size_t left = stride - at;
        const std::uint8_t* bytes = row + at;
        if (left >= 3 && above != nullptr && threeSame(bytes, above + at)) {
            const std::size_t length = commonLength(bytes, above + at, left);
            putRepeat(writer, length, distances.rowBack);
            at += length;
        } else if (left >= 3 && at > 0 && threeSame(bytes, bytes - 1)) {
            const std::size_t length = commonLength(bytes, bytes - 1, left);
            putRepeat(writer, length, distances.byteBack);
            at += length;
        } else {
            deflate::putSymbol(writer, *bytes);
            ++at;
        }
    }
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

}  // namespace

void appendRowDeflate(const RowRuns& runs, std::string& out) {
    // A 32 KB window, no preset dictionary, and the check bits that make the header a
    // multiple of 31.
    out.push_back(static_cast<char>(0x78));
    out.push_back(static_cast<char>(0x01));
    BitWriter writer(out);
    writer.put(3, 3);  // the final block, of the fixed codes
    const std::size_t stride = runs.stride;
    const bool rowInReach = stride <= deflate::farthestMatch;
    const RowDistances distances{deflate::distanceCode(rowInReach ? static_cast<int>(stride) : 1)};
    AdlerSums sums;
    const std::uint8_t* above = nullptr;
    for (std::size_t run = 0; stride > 0 && run < runs.lengths.size(); ++run) {
        const std::uint8_t* row = runs.rows.data() + run * stride;
        const std::uint32_t length = runs.lengths[run];
        if (length == 0) continue;
        putRow(writer, row, rowInReach ? above : nullptr, stride, distances);
        const std::size_t repeated = (length - 1) * stride;
        if (rowInReach && repeated >= deflate::shortestMatch) {
            putRepeat(writer, repeated, distances.rowBack);
        } else {
            for (std::uint32_t again = 1; again < length; ++again)
                putRow(writer, row, nullptr, stride, distances);
        }
        sums.add(row, stride, length);
        above = row;
    }
    deflate::putSymbol(writer, 256);
    writer.finish();
    putBigEndian(out, sums.check());
}

}  // namespace quentaro
