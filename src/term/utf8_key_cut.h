// The cut of what the terminal sends, byte by byte, into keys in a UTF-8 locale: the bytes of
// one character are one key, and so is every sequence that is not UTF-8, so that a stray byte
// costs one ignored key and never holds back the keys typed after it.
#pragma once

#include <deque>
#include <optional>

#include "term/terminal_keys.h"

namespace quentaro {

// A lead byte announces how many continuation bytes (80 to BF) follow it; the character ends
// when they have come, or at the first input that is not one (which is then cut on its own).
// A continuation byte without a lead, and the bytes F8 to FF, are a key each. Function keys
// and ASCII bytes are keys as they are.
class Utf8KeyCut {
  public:
    void take(TerminalInput input);
    // No more bytes came in time: the character waiting for them is a key as it stands.
    void finish();
    // Whether a character waits for more bytes.
    bool waiting() const { return awaited_ > 0; }
    // The next key cut, in the order of the inputs.
    std::optional<TerminalInput> next();

  private:
    void start(TerminalInput input);

    std::deque<TerminalInput> cut_;
    TerminalInput lead_;
    int awaited_ = 0;
};

}  // namespace quentaro
