// A zlib stream (RFC 1950 around RFC 1951 deflate) made for the rows of a two-colour picture:
// one block of the fixed Huffman codes, whose matches are only a row that repeats the row above
// and a run of one byte. Such pictures are mostly both, so this costs a fraction of a general
// deflate for a stream of about the same size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quentaro {

// `rows`: `rowCount` rows of `stride` bytes each, every one as it goes into the stream (for a
// PNG: its filter byte, then its pixels). Appends the whole zlib stream to `out`.
void appendRowDeflate(const std::vector<std::uint8_t>& rows, std::size_t stride, std::string& out);

}  // namespace quentaro
