// Base64 against the RFC 4648 vectors and bytes with the high bit set.
#include "term/image/base64.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

TEST(Base64, KnownVectors) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string_view("\0\0\0", 3), "AAAA"},
        {"\xff\xfe\xfd", "//79"},
        {"\xfb\xff", "+/8="},
        {"\x89PNG\r\n\x1a\n", "iVBORw0KGgo="},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(base64Encode(bytes), text) << "of \"" << bytes << "\"";
    }
}

}  // namespace
}  // namespace quentaro
