// The terminal's bytes after the start-up probe, as they may come: the parser never crashes,
// gives the same answer however the bytes are split into reads, loses no byte that is not a
// reply (what it hands on as keys is the input with the replies taken out), and keeps a cell
// size only within its bounds. Input of the second kind is keys without an escape, with the
// replies a terminal sends put between them: the keys must come out exactly, and each reply
// must be read.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "term/image/terminal_probe.h"

namespace {

using quentaro::ProbeReplies;
using quentaro::ProbeReplyParser;

void check(bool holds) {
    if (!holds) std::abort();
}

bool sameReplies(const ProbeReplies& a, const ProbeReplies& b) {
    return a.kittyGraphics == b.kittyGraphics && a.terminalVersion == b.terminalVersion &&
           a.deviceAttributesSeen == b.deviceAttributesSeen && a.sixelListed == b.sixelListed &&
           a.cellWidth == b.cellWidth && a.cellHeight == b.cellHeight &&
           a.leftoverKeys == b.leftoverKeys;
}

bool isSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char byte : whole)
        if (at < part.size() && part[at] == byte) ++at;
    return at == part.size();
}

ProbeReplies readWhole(std::string_view bytes) {
    ProbeReplyParser parser;
    parser.feed(bytes);
    return parser.finish();
}

// Reads of 1 to 16 bytes, their lengths taken from the bytes themselves.
ProbeReplies readInPieces(std::string_view bytes) {
    ProbeReplyParser parser;
    while (!bytes.empty()) {
        const std::size_t length =
            std::min<std::size_t>(bytes.size(), 1 + static_cast<unsigned char>(bytes[0]) % 16);
        parser.feed(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return parser.finish();
}

void checkAnyBytes(std::string_view bytes) {
    const ProbeReplies whole = readWhole(bytes);
    check(sameReplies(whole, readInPieces(bytes)));
    check(isSubsequence(whole.leftoverKeys, bytes));
    if (bytes.find('\x1b') == std::string_view::npos) check(whole.leftoverKeys == bytes);
    const bool sized = whole.cellWidth != 0 || whole.cellHeight != 0;
    if (sized)
        check(whole.cellWidth >= 1 && whole.cellWidth <= quentaro::largestCellPixels &&
              whole.cellHeight >= 1 && whole.cellHeight <= quentaro::largestCellPixels);
}

constexpr std::array<std::string_view, 4> replies{
    "\x1b_Gi=31;OK\x1b\\",
    "\x1bP>|WezTerm 20240203\x1b\\",
    "\x1b[6;17;8t",
    "\x1b[?62;4;22c",
};

void checkKeysAroundReplies(std::string_view bytes) {
    std::string keys, received;
    unsigned sent = 0;
    for (const char byte : bytes) {
        // A byte of 0 to 3 stands for that reply; an escape is left out of the keys.
        const auto reply = static_cast<unsigned char>(byte);
        if (reply < replies.size()) {
            received += replies[reply];
            sent |= 1u << reply;
        } else if (byte != '\x1b') {
            keys += byte;
            received += byte;
        }
    }
    const ProbeReplies whole = readWhole(received);
    check(sameReplies(whole, readInPieces(received)));
    check(whole.leftoverKeys == keys);
    check(whole.kittyGraphics == ((sent & 1u) != 0));
    check(whole.terminalVersion == ((sent & 2u) != 0 ? "WezTerm 20240203" : ""));
    check((whole.cellWidth == 8 && whole.cellHeight == 17) == ((sent & 4u) != 0));
    check(whole.deviceAttributesSeen == ((sent & 8u) != 0));
    check(whole.sixelListed == ((sent & 8u) != 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        checkAnyBytes(bytes);
    else
        checkKeysAroundReplies(bytes);
    return 0;
}
