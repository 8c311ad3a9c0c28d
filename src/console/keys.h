// Keys as the program sees them, and where they come from. A front end decodes its input into
// these once, at the boundary; program code never sees escape sequences or terminal codes.
#pragma once

#include <cstdint>
#include <string>

namespace quentaro {

struct Key {
    enum class Kind : std::uint8_t { character, enter, backspace, escape, other };
    // Which cursor key a key of Kind::other is, for the screens that move with them; the
    // dialogues ignore them as they ignore every key that yields no character.
    enum class Cursor : std::uint8_t { none, up, down, left, right, pageUp, pageDown };
    Kind kind = Kind::other;
    char character = '\0';  // for Kind::character
    Cursor cursor = Cursor::none;
};

// The text a key yields when read as a single key: its character, "\r" for ENTER, "\b" for
// backspace, "\x1b" for ESC, and '\0' for keys that yield no character (arrows, function keys).
char keyText(const Key& key);

class KeySource {
  public:
    virtual ~KeySource() = default;
    // Waits for the next key. A scripted source with no keys left throws KeysExhausted.
    virtual Key nextKey() = 0;
};

struct KeysExhausted {};

// Thrown by a key source when a stop signal (its number) asks the run to end its own way, so
// that what the run holds can still be kept.
struct RunStopped {
    int signal = 0;
};

// Thrown by a key source whose input has ended for good (a terminal closed without a hangup,
// or failing), so that the run ends as a stop does and what it holds can still be kept.
struct InputEnded {};

// Keys from a byte string: each byte is one key; CR, LF and CR LF are ENTER; BS and DEL are
// backspace; ESC is ESC.
class ScriptedKeys : public KeySource {
  public:
    explicit ScriptedKeys(std::string bytes) : bytes_(std::move(bytes)) {}
    Key nextKey() override;
    std::size_t keysRead() const { return keysRead_; }

  private:
    std::string bytes_;
    std::size_t at_ = 0;
    std::size_t keysRead_ = 0;
};

}  // namespace quentaro
