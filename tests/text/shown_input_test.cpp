// The escaping of input for messages: what a terminal would act on is shown as "\xHH", and
// every printable character, in any script, stays itself.
#include "text/shown_input.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

TEST(ShownInput, ControlBytesAndInvalidUtf8AreEscapedAndTextStays) {
    const struct {
        std::string_view input;
        std::string_view shown;
    } cases[] = {
        {"line 3: 0 0", "line 3: 0 0"},
        {"\x1b]0;PWNED\x07\x1b[31m", "\\x1b]0;PWNED\\x07\\x1b[31m"},
        {"a\tb\r\n\x7f", "a\\x09b\\x0d\\x0a\\x7f"},
        {std::string_view("nul\0end", 7), "nul\\x00end"},
        {"Schichtdicke f\xc3\xbcr \xe2\x82\xac \xf0\x9f\x98\x80",
         "Schichtdicke f\xc3\xbcr \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},                             // the one-character CSI of C1
        {"\xff\xfe", "\\xff\\xfe"},                    // never in UTF-8
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {"cut \xe2\x82", "cut \\xe2\\x82"},            // a sequence cut short at the end
        {"\xe2(x", "\\xe2(x"},                         // a lead byte without its continuation
    };
    for (const auto& c : cases) EXPECT_EQ(shownInput(c.input), c.shown) << c.shown;
}

}  // namespace
}  // namespace quentaro
