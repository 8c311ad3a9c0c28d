// Fixed three decimals then trimmed: a shortest round-trip form would print 0.30000000000000004
// for a sum of positions, which no survey was measured to. Within the millimetre by which the
// shot options find a position, so that a position written is always one they take.
#include "exchange/position_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace quentaro {

std::string positionText(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 3);
    std::string text(buffer.data(), written.ptr);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace quentaro
