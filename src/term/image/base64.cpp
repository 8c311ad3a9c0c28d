// Three bytes become four characters of six bits each; a last group of one or two bytes is
// padded to four characters with '='.
#include "term/image/base64.h"

#include <algorithm>
#include <cstdint>

namespace quentaro {

namespace {
constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::uint32_t byteAt(std::string_view bytes, std::size_t index) {
    return index < bytes.size() ? static_cast<std::uint8_t>(bytes[index]) : 0U;
}
}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::uint32_t group =
            byteAt(bytes, start) << 16 | byteAt(bytes, start + 1) << 8 | byteAt(bytes, start + 2);
        const std::size_t present = std::min<std::size_t>(3, bytes.size() - start);
        for (std::size_t sextet = 0; sextet < 4; ++sextet) {
            const std::uint32_t value = group >> (18 - 6 * sextet) & 0x3FU;
            text += sextet <= present ? alphabet[value] : '=';
        }
    }
    return text;
}

}  // namespace quentaro
