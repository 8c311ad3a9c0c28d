// A zlib stream (RFC 1950 around RFC 1951 deflate) made for the rows of a two-colour picture:
// one block of the fixed Huffman codes, whose matches are only a stretch that repeats the row
// above and a run of one byte. Such pictures are mostly both, so this costs a fraction of a
// general deflate for a stream of about the same size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quentaro {

// Rows as they go into the stream (for a PNG: the filter byte, then the pixels), `stride`
// bytes each, held once for every run of rows that repeat the row above.
struct RowRuns {
    std::size_t stride = 0;
    std::vector<std::uint8_t> rows;      // one row a run, one after another
    std::vector<std::uint32_t> lengths;  // the rows each run stands for, at least one
};

// Appends the zlib stream of every run's rows, each as often as its length says.
void appendRowDeflate(const RowRuns& runs, std::string& out);

}  // namespace quentaro
