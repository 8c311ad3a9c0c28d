// Terminal input, byte by byte, through the UTF-8 key cut: every input that starts a key (all
// but the continuation bytes 80 to BF) comes out once and in order, one that announces no
// continuation comes out at once (a stray byte never holds back the keys after it), nothing
// waits after the pause that ends a read, and valid UTF-8 gives one key per character. Valid
// is what the C library's decoder accepts within the four bytes a character may have: glibc
// still decodes the five- and six-byte forms RFC 3629 withdrew, which no terminal sends and
// the cut takes byte by byte. In the input, 00 and a byte stand for a function key, 01 for a
// pause.
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "term/utf8_key_cut.h"

namespace {

using quentaro::TerminalInput;

void check(bool holds) {
    if (!holds) std::abort();
}

bool isContinuation(TerminalInput input) {
    return !input.functionKey && input.code >= 0x80 && input.code <= 0xBF;
}

bool announcesNone(TerminalInput input) {
    return input.functionKey || input.code < 0x80 || input.code >= 0xF8 || isContinuation(input);
}

bool same(TerminalInput a, TerminalInput b) {
    return a.functionKey == b.functionKey && a.code == b.code;
}

// The characters of valid UTF-8, or -1 when the bytes are not.
constexpr std::size_t longestCharacter = 4;

long charactersOf(const std::string& bytes) {
    std::mbstate_t state{};
    long characters = 0;
    for (std::size_t at = 0; at < bytes.size(); ++characters) {
        const std::size_t length =
            std::mbrtowc(nullptr, bytes.data() + at, bytes.size() - at, &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) ||
            length > longestCharacter)
            return -1;
        at += length == 0 ? 1 : length;
    }
    return characters;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    check(std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quentaro::Utf8KeyCut cut;
    std::vector<TerminalInput> starters, keys;
    std::string bytes;
    bool plainBytes = true;
    const auto drain = [&] {
        while (const auto key = cut.next()) keys.push_back(*key);
    };
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] == 1) {
            cut.finish();
            check(!cut.waiting());
            plainBytes = false;
            continue;
        }
        TerminalInput input{false, data[at]};
        if (data[at] == 0 && at + 1 < size) {
            input = {true, 0x101u + data[++at]};
            plainBytes = false;
        } else {
            bytes += static_cast<char>(data[at]);
        }
        cut.take(input);
        if (!isContinuation(input)) starters.push_back(input);
        if (announcesNone(input) && !isContinuation(input)) {
            check(!cut.waiting());
            const std::size_t before = keys.size();
            drain();
            check(keys.size() > before && same(keys.back(), input));
        }
        drain();
    }
    cut.finish();
    check(!cut.waiting());
    drain();
    check(!cut.next());
    std::vector<TerminalInput> keyStarters;
    for (const TerminalInput key : keys)
        if (!isContinuation(key)) keyStarters.push_back(key);
    check(keyStarters.size() == starters.size());
    for (std::size_t at = 0; at < starters.size(); ++at) check(same(keyStarters[at], starters[at]));
    if (plainBytes) {
        const long characters = charactersOf(bytes);
        if (characters >= 0) check(static_cast<long>(keys.size()) == characters);
    }
    return 0;
}
