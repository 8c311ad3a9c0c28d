// SEG-Y files written for the tests byte by byte: the text header, the binary header (rev 1
// big-endian, or rev 2 little-endian with its byte-order word), and traces with the header
// fields the reader takes, in any of the sample formats, IBM floats encoded here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quentaro::testing {

struct SegyTraceSpec {
    std::int32_t channel = 0;
    std::int32_t sourceX = 0, groupX = 0;  // before the scalar
    std::int32_t groupElevation = 0, sourceElevation = 0;
    std::int16_t delayMs = 0;
    std::int16_t traceId = 1;
    std::vector<double> samples;
};

struct SegySpec {
    bool littleEndian = false;
    int format = 1;  // 1 IBM, 2 int32, 3 int16, 5 IEEE, 8 int8
    int intervalMicroseconds = 500;
    std::int16_t coordinateScalar = -100;
    std::int16_t elevationScalar = -10;
    std::int32_t sourcePoint = 0;
    std::vector<SegyTraceSpec> traces;
};

std::string buildSegy(const SegySpec& spec);

// The IBM single-precision bits of `value` (truncated, as writers do).
std::uint32_t ibmBits(double value);

}  // namespace quentaro::testing
