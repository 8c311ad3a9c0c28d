// The sample formats of SEG-2 data blocks: 16- and 32-bit integers, the 20-bit floating point
// of four samples in ten bytes, and IEEE single and double precision, in the file's byte order.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "records/record_bytes.h"

namespace quentaro {

// Bytes that `count` samples of `format` take, nothing for a format SEG-2 does not define. A
// 20-bit block holds its samples in groups of four, the last group whole.
std::optional<std::uint64_t> seg2SampleBytes(int format, std::uint64_t count);

struct DecodedSamples {
    std::vector<float> samples;
    // Samples that were no finite number, or beyond the range of a float, read as 0 or as the
    // largest float of their sign.
    std::size_t notFinite = 0;
    std::size_t beyondFloat = 0;
};

// The caller has required the bytes of seg2SampleBytes(format, count) from `offset`.
DecodedSamples decodeSeg2Samples(const RecordBytes& bytes, std::size_t offset, int format,
                                 std::size_t count, double descale);

}  // namespace quentaro
