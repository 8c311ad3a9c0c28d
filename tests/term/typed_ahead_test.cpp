// Keys typed during the probe: cut into the inputs ncurses would have made, then decoded as
// any key is, so that the program cannot tell them from keys typed later.
#include "term/typed_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "term/pseudo_terminal.h"

namespace quentaro {
namespace {

// Turns typed bytes into one readable string: typedAheadInputs cuts them into inputs,
// decodeTerminalKey decodes each, and kinds without a character are written as a tag in angle
// brackets. The table test compares this string with the expected one, so a key that is lost,
// added, split or out of order shows as a difference. The utf8 flag goes to the cutting step
// alone.
std::string decodedKeys(std::string_view bytes, bool utf8) {
    std::string keys;
    for (const TerminalInput& input : typedAheadInputs(bytes, utf8)) {
        const Key key = decodeTerminalKey(input);
        switch (key.kind) {
            case Key::Kind::character:
                keys += key.character;
                break;
            case Key::Kind::enter:
                keys += "<enter>";
                break;
            case Key::Kind::backspace:
                keys += "<bs>";
                break;
            case Key::Kind::escape:
                keys += "<esc>";
                break;
            case Key::Kind::other:
                keys += "<other>";
                break;
        }
    }
    return keys;
}

TEST(TypedAhead, BytesBecomeTheKeysNcursesWouldHaveRead) {
    // An unfinished escape sequence falls apart into single keys: ESC [ 1 2 gives the escape key
    // and three characters. The bytes C3 A9 are one key with utf8 set and two without. In UTF-8,
    // the unfinished E2 82 is one key and the arrow sequence after it stays whole.
    const struct {
        std::string bytes;
        bool utf8;
        std::string keys;
    } cases[] = {
        {"ny", false, "ny"},
        {"\r\n\x7f\b", false, "<enter><enter><bs><bs>"},
        {"\x1b[A"
         "n",
         false, "<other>n"},
        {"\x1bOA\x1bOP", false, "<other><other>"},
        {"\x1b[15~y", false, "<other>y"},
        {"\x1b[1;5C", false, "<other>"},
        {"\x1bOM", false, "<enter>"},
        {"\x1b", false, "<esc>"},
        {"\x1bn", false, "<esc>n"},
        {"\x1b\x1b[B", false, "<esc><other>"},
        {"\x1b[", false, "<esc>["},
        {"\x1b[12", false, "<esc>[12"},
        {"\xc3\xa9y", true, "<other>y"},
        {"\xe2\x82\xac"
         "n",
         true, "<other>n"},
        {"\xc3\xa9y", false, "<other><other>y"},
        {"\xc3y", true, "<other>y"},
        {"\xe2\x82\x1b[A", true, "<other><other>"},
        {"\xed\xa0\x80y\xff", true, "<other>y<other>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodedKeys(c.bytes, c.utf8), c.keys)
            << testing::visible(c.bytes) << (c.utf8 ? " UTF-8" : "");
}

}  // namespace
}  // namespace quentaro
