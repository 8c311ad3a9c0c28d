// The free-form strings of a SEG-2 file descriptor or trace descriptor: each entry's keyword
// and value(s), as the file writes them, with what was odd in the list itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_bytes.h"

namespace quentaro {

struct Seg2Terminators {
    std::string string;  // one or two characters that end a string
    std::string line;    // one or two characters that end a line of a NOTE
};

struct Seg2String {
    std::string keyword;  // upper case as the standard writes it; as the file has it otherwise
    std::string value;    // after the blanks that follow the keyword, trailing blanks removed
    std::uint64_t offset = 0;
};

struct Seg2StringList {
    std::vector<Seg2String> strings;
    std::vector<std::string> oddities;
};

// The entries from `offset` up to the end mark (an offset of 0) or up to `end`, the end of the
// block that holds them; a list that runs past its block stops there, as an oddity.
Seg2StringList readSeg2Strings(const RecordBytes& bytes, std::uint64_t offset, std::uint64_t end,
                               const Seg2Terminators& terminators);

// The value of the first string of `keyword`, if any.
const Seg2String* findSeg2String(const Seg2StringList& list, std::string_view keyword);

// The numbers of a value ("12.5 0 3"), as many as parse; the first text that is no number
// ends them.
std::vector<double> seg2Numbers(std::string_view value);

// A NOTE's lines, split at the file's line terminator (and at CR or LF, which instruments use
// whatever they declare), blank lines and surrounding blanks dropped.
std::vector<std::string> seg2NoteLines(std::string_view value, const Seg2Terminators& terminators);

}  // namespace quentaro
