// Number texts of the exchange formats. Writing goes through the program's one number writer
// and only moves the decimal point, so a value written here and read back is the same float.
#include "exchange/exchange_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/number_text.h"

namespace quentaro {
namespace {

// Digits without a point and the place of the point among them: "12.5" is 125 with the point
// after 2 digits; ".0001" is 1 with the point 3 places before it (-3).
struct PointedDigits {
    std::string digits;
    int point = 0;
};

std::string fixedText(bool negative, PointedDigits value) {
    while (value.digits.size() > 1 && value.digits.back() == '0' &&
           static_cast<int>(value.digits.size()) > value.point)
        value.digits.pop_back();
    std::string text = negative ? "-" : "";
    if (value.point <= 0) {
        text += "0." + std::string(static_cast<std::size_t>(-value.point), '0') + value.digits;
    } else if (value.point >= static_cast<int>(value.digits.size())) {
        text += value.digits +
                std::string(static_cast<std::size_t>(value.point) - value.digits.size(), '0');
    } else {
        const auto split = static_cast<std::size_t>(value.point);
        text += value.digits.substr(0, split) + "." + value.digits.substr(split);
    }
    return text;
}

std::string exponentText(std::string mantissa, int exponent) {
    const char sign = exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) digits.insert(0, "0");
    return mantissa + "E" + sign + digits;
}

}  // namespace

std::optional<double> exchangeNumber(std::string_view text) {
    // from_chars takes a leading "-" but not a "+".
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;  // beyond the range of a double counts as no number
    return value;
}

std::string exchangeNumberText(float value) {
    std::string text = plainNumberText(value);
    if (text.starts_with('.')) text.insert(0, "0");
    if (text.starts_with("-.")) text.insert(1, "0");
    return text;
}

std::string secondsText(float milliseconds) {
    std::string text = plainNumberText(milliseconds);
    const bool negative = text.starts_with('-');
    if (negative) text.erase(0, 1);
    if (const auto e = text.find('E'); e != std::string::npos)
        return (negative ? "-" : "") +
               exponentText(text.substr(0, e), std::stoi(text.substr(e + 1)) - 3);
    PointedDigits value;
    const auto dot = text.find('.');
    value.digits = text.substr(0, dot);
    value.point = static_cast<int>(value.digits.size());
    if (dot != std::string::npos) value.digits += text.substr(dot + 1);
    // ".0001" keeps its zeros after the point as digits; dropping leading zeros moves the point.
    while (value.digits.size() > 1 && value.digits.front() == '0') {
        value.digits.erase(0, 1);
        --value.point;
    }
    value.point -= 3;
    if (value.digits == "0") return "0";
    return fixedText(negative, value);
}

bool fitsFloat(double value) {
    return std::isfinite(value) &&
           std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace quentaro
