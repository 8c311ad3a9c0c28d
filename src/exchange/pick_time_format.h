// The pick time file format: one line "distance,forward,reverse" CR LF per pick row, then byte
// 26; and the reading of such files, which takes bounded memory and time whatever a file holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "exchange/file_system.h"
#include "state/program_state.h"

namespace quentaro {

constexpr char endOfFileByte = 26;
// A longer number text is cut: only its first characters are converted.
constexpr std::size_t maxNumberTextLength = 255;
// Far more than any 24 rows need; whatever lies beyond is read as the end of the file.
constexpr std::size_t maxCharactersPerLoad = 65536;

// The line of one row, its CR LF included: "20,15.5,42\r\n".
std::string pickLineText(const PickTable& picks, std::int16_t row);

// Numbers read one after another from the open file of a channel.
class PickFileReader {
  public:
    explicit PickFileReader(PickFileSystem& files) : files_(files) {}
    // No character left, byte 26 next, or the reading allowance used up.
    bool atEnd() { return !peek(0); }
    // Passes over a UTF-8 byte order mark (EF BB BF), which a text editor may put at the very
    // start of a file; anything else stays to be read.
    void skipByteOrderMark();
    // One number and the separator after it; at the end of the file, code 62.
    float readNumber();

  private:
    std::optional<char> peek(std::size_t ahead);
    void advance();
    void skipBlanks();
    void consumeSeparator();

    PickFileSystem& files_;
    std::array<char, 3> lookahead_{};  // enough for a byte order mark
    std::size_t buffered_ = 0;
    bool ended_ = false;
    std::size_t charactersLeft_ = maxCharactersPerLoad;
};

// Reads rows from row 1 on, at most 24, into the table and sets `pickCount` to the rows read.
// A row is stored number by number, so an incomplete last row keeps what it got.
void readPickRows(PickFileSystem& files, PickTable& picks);

}  // namespace quentaro
