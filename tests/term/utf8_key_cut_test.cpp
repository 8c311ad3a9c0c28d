// The cut of terminal bytes into keys in a UTF-8 locale: one key per character, one per invalid
// sequence, and the key after either arrives on its own.
#include "term/utf8_key_cut.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "term/pseudo_terminal.h"

namespace quentaro {
namespace {

// Each key cut as the lead byte of its bytes ("<c3>") or as its ASCII character; `paused`: no
// further byte came in time after the last.
std::string cutKeys(const std::string& bytes, bool paused) {
    Utf8KeyCut cut;
    std::string keys;
    const auto collect = [&] {
        while (const std::optional<TerminalInput> input = cut.next()) {
            char text[16];
            if (input->code < 0x80)
                std::snprintf(text, sizeof text, "%c", static_cast<char>(input->code));
            else
                std::snprintf(text, sizeof text, "<%02x>", input->code);
            keys += text;
        }
    };
    for (const char byte : bytes) {
        cut.take({false, static_cast<unsigned char>(byte)});
        collect();
    }
    if (paused) cut.finish();
    collect();
    return keys;
}

TEST(Utf8KeyCut, EveryCharacterAndEveryInvalidSequenceIsOneKey) {
    const struct {
        std::string bytes;
        bool paused;
        std::string keys;
    } cases[] = {
        {"ny", false, "ny"},
        {"\xc3\xa9n", false, "<c3>n"},
        {"\xe2\x82\xac\xf0\x9f\x98\x80n", false, "<e2><f0>n"},
        // Invalid: each is one key, and the "n" after it is a key of its own.
        {"\xe9n", false, "<e9>n"},
        {"\xffn", false, "<ff>n"},
        {"\xfen", false, "<fe>n"},
        {"\x80n", false, "<80>n"},
        {"\xc3n", false, "<c3>n"},
        {"\xe2\x82n", false, "<e2>n"},
        {"\xed\xa0\x80n", false, "<ed>n"},
        {"\xc0\xafn", false, "<c0>n"},
        {"\x80\x80\x80", false, "<80><80><80>"},
        // A lead byte after an unfinished character starts the next one.
        {"\xc3\xc3\xa9", false, "<c3><c3>"},
        {"\xe2\x82\xe2\x82\xac", false, "<e2><e2>"},
        // An unfinished character waits for its bytes, and is a key when none come.
        {"\xc3", false, ""},
        {"\xc3", true, "<c3>"},
        {"\xf0\x9f\x98", true, "<f0>"},
        {"\xc3\xa9", true, "<c3>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutKeys(c.bytes, c.paused), c.keys) << testing::visible(c.bytes);
}

TEST(Utf8KeyCut, AFunctionKeyEndsAnUnfinishedCharacterAndStaysOneKey) {
    Utf8KeyCut cut;
    cut.take({false, 0xE2});
    EXPECT_TRUE(cut.waiting());
    cut.take({true, static_cast<std::uint32_t>(KEY_UP)});
    EXPECT_FALSE(cut.waiting());
    EXPECT_EQ(cut.next()->code, 0xE2u);
    const std::optional<TerminalInput> arrow = cut.next();
    ASSERT_TRUE(arrow.has_value());
    EXPECT_TRUE(arrow->functionKey);
    EXPECT_EQ(arrow->code, static_cast<std::uint32_t>(KEY_UP));
    EXPECT_FALSE(cut.next().has_value());
}

}  // namespace
}  // namespace quentaro
