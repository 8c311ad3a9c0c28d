// SEG-2 files written for the tests, as the standard lays them out: the file descriptor, the
// trace pointers, the strings, and each trace's descriptor and data in any of the five formats
// and either byte order. Written independently of the reader, byte by byte.
#pragma once

#include <string>
#include <vector>

namespace quentaro::testing {

struct Seg2TraceSpec {
    std::vector<std::string> strings;  // "KEYWORD value"
    std::vector<double> samples;       // written in `format`, rounded where it holds integers
    int format = 4;
};

struct Seg2Spec {
    bool bigEndian = false;
    std::vector<std::string> fileStrings;
    std::vector<Seg2TraceSpec> traces;
    std::string stringTerminator = std::string(1, '\0');
    std::string lineTerminator = "\n";
};

std::string buildSeg2(const Seg2Spec& spec);

// The 20-bit format's value nearest `value` (mantissa times two to the smallest exponent that
// holds it), as the builder writes it.
double twentyBitValue(double value);

}  // namespace quentaro::testing
