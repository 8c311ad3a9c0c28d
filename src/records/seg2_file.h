// The structure of a SEG-2 file (the 1990 standard, revision 1): the file descriptor with its
// trace pointers and strings, and each trace's descriptor strings and samples, in either byte
// order. Every count and pointer is checked against the file before anything is allocated, so
// a file that claims more than it holds fails at the byte that claims it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_bytes.h"
#include "records/seg2_strings.h"

namespace quentaro {

struct Seg2Trace {
    std::uint64_t offset = 0;  // of its descriptor block
    Seg2StringList strings;
    int format = 0;
    std::vector<float> samples;  // descaled by its DESCALING_FACTOR where it gives one
};

struct Seg2File {
    ByteOrder order = ByteOrder::little;
    int revision = 1;
    Seg2Terminators terminators;
    Seg2StringList strings;
    std::vector<Seg2Trace> traces;  // in the order of the trace pointers
    std::vector<std::string> oddities;
};

// Whether the bytes start as a SEG-2 file does (the descriptor block's mark, either order).
bool looksLikeSeg2(std::string_view bytes);

// Raises RecordFault on a file that cannot be read.
Seg2File readSeg2File(std::string_view bytes);

}  // namespace quentaro
