// Lines broken between words, never inside one.
#include "text/word_wrap.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

// Checks the wrapped lines as whole lists, so a missing, extra or wrongly indented line fails.
TEST(WordWrap, LinesBreakBetweenWords) {
    const struct {
        std::string text;
        // A word longer than this is cut to it and its rest is dropped.
        std::size_t width;
        // Applies from the second line on and counts towards the width: "m" would make 25
        // characters of 24.
        std::size_t indent;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, 0, {}},
        {"one two three", 20, 0, {"one two three"}},
        {"one two three", 7, 0, {"one two", "three"}},
        {"one two three", 8, 2, {"one two", "  three"}},
        {"a  spaced   text ", 8, 0, {"a spaced", "text"}},
        {"unbreakable word", 5, 0, {"unbre", "word"}},
        {"quentaro: LINE7.sgt: 48 geophones, from x = 0 m",
         24,
         2,
         {"quentaro: LINE7.sgt: 48", "  geophones, from x = 0", "  m"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordWrapped(c.text, c.width, c.indent), c.lines) << c.text << " / " << c.width;
}

}  // namespace
}  // namespace quentaro
