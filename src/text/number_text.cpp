// Number text in both directions. Floats are expanded to their exact decimal value first (by the
// standard library's fixed form at the precision that holds every digit), so that rounding to a
// count of digits is decided on the true value and halves go away from zero, where the fixed
// form at fewer digits would take a half to the even neighbour.
#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quentaro {
namespace {

// The magnitude of a float as 0.d1d2d3... x 10^pointPosition, digits without leading or
// trailing zeros; no digits at all stands for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
};

// A float is an odd integer times 2^e, whose decimal value has exactly -e digits after the point
// when e < 0 and none otherwise; at that precision the fixed form is the value itself.
int exactDecimals(float magnitude) {
    int exponent = 0;
    const float fraction = std::frexp(magnitude, &exponent);  // in [0.5, 1), 24 bits at most
    const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
    exponent += std::countr_zero(mantissa) - 24;
    return std::max(0, -exponent);
}

Decimal exactDecimal(float value) {
    Decimal decimal;
    decimal.negative = std::signbit(value);
    if (value == 0.0f) return decimal;
    // No infinity or NaN is ever shown; should one come, it is the largest float of its sign.
    const float magnitude =
        std::isfinite(value) ? std::fabs(value) : std::numeric_limits<float>::max();
    // 39 digits before the point, at most 149 after it (the smallest subnormal).
    std::array<char, 192> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                    std::chars_format::fixed, exactDecimals(magnitude))
                          .ptr;
    const std::string_view fixed(text.data(), static_cast<std::size_t>(end - text.data()));
    const std::size_t point = std::min(fixed.find('.'), fixed.size());
    decimal.digits = std::string(fixed.substr(0, point));
    if (point < fixed.size()) decimal.digits += fixed.substr(point + 1);
    const std::size_t first = decimal.digits.find_first_not_of('0');
    decimal.digits.erase(0, first);
    decimal.pointPosition = static_cast<int>(point) - static_cast<int>(first);
    while (!decimal.digits.empty() && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
}

// Keeps the first `keep` digits (keep may be 0 or negative), rounding the magnitude up when
// the first dropped digit is 5 or more: halves away from zero.
void roundToDigits(Decimal& decimal, int keep) {
    if (static_cast<int>(decimal.digits.size()) <= keep) return;
    if (keep < 0) {
        decimal.digits.clear();
        return;
    }
    const bool up = decimal.digits[static_cast<std::size_t>(keep)] >= '5';
    decimal.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int at = keep - 1;
        while (at >= 0 && decimal.digits[static_cast<std::size_t>(at)] == '9') {
            decimal.digits[static_cast<std::size_t>(at)] = '0';
            --at;
        }
        if (at >= 0) {
            ++decimal.digits[static_cast<std::size_t>(at)];
        } else {
            decimal.digits.insert(decimal.digits.begin(), '1');
            ++decimal.pointPosition;
        }
    }
    while (!decimal.digits.empty() && decimal.digits.back() == '0') decimal.digits.pop_back();
}

std::string fixedText(const Decimal& decimal, int decimals) {
    const std::string& digits = decimal.digits;
    const int count = static_cast<int>(digits.size());
    const int point = decimal.pointPosition;
    std::string whole = point > 0
                            ? digits.substr(0, static_cast<std::size_t>(std::min(point, count)))
                            : std::string();
    if (point > count) whole.append(static_cast<std::size_t>(point - count), '0');
    std::string fraction;
    if (point < 0) fraction.assign(static_cast<std::size_t>(-point), '0');
    if (count > point) fraction.append(digits.substr(static_cast<std::size_t>(std::max(point, 0))));
    if (decimals >= 0) fraction.resize(static_cast<std::size_t>(decimals), '0');
    if (fraction.empty()) return whole;
    return whole + "." + fraction;
}

std::string exponentText(const Decimal& decimal) {
    const int exponent = decimal.pointPosition - 1;
    std::string text(1, decimal.digits[0]);
    if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
    char exponentDigits[16];
    std::snprintf(exponentDigits, sizeof exponentDigits, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return text + exponentDigits;
}

constexpr int significantDigits = 7;

std::string unsignedFreeForm(const Decimal& rounded) {
    if (rounded.digits.empty()) return "0";
    const int count = static_cast<int>(rounded.digits.size());
    const bool fixed = rounded.pointPosition <= significantDigits &&
                       count - rounded.pointPosition <= significantDigits;
    return fixed ? fixedText(rounded, -1) : exponentText(rounded);
}

}  // namespace

std::string plainNumberText(float value) {
    Decimal decimal = exactDecimal(value);
    roundToDigits(decimal, significantDigits);
    const std::string magnitude = unsignedFreeForm(decimal);
    return decimal.negative && !decimal.digits.empty() ? "-" + magnitude : magnitude;
}

std::string exactNumberText(float value) {
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A reader that goes through a double could round the shortest text twice; nine digits
    // always read back to the same float, either way.
    double throughDouble = 0.0;
    std::from_chars(buffer, written.ptr, throughDouble);
    if (static_cast<float>(throughDouble) != value)
        written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    return std::string(buffer, written.ptr);
}

std::string freeFormText(float value) {
    const std::string text = plainNumberText(value);
    return text.front() == '-' ? text : " " + text;
}

std::string numericFieldText(std::string_view field, float value) {
    const auto point = field.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(field.size() - point - 1);
    Decimal decimal = exactDecimal(value);
    roundToDigits(decimal, decimal.pointPosition + decimals);
    std::string text = fixedText(decimal, decimals);
    if (text.empty() || text.front() == '.') text.insert(text.begin(), '0');
    if (decimal.negative && value != 0.0f) text.insert(text.begin(), '-');
    if (text.size() > field.size()) return "%" + text;
    return std::string(field.size() - text.size(), ' ') + text;
}

namespace {

// Walks a typed text, passing over the blanks, tabs and line feeds that may stand anywhere.
class TypedText {
  public:
    explicit TypedText(std::string_view text) : text_(text) {}
    char peek() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n'))
            ++at_;
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void advance() { ++at_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// "&H..." and "&O..." (or "&" and a digit): the low 16 bits, as a signed 16-bit integer.
float readRadixNumber(TypedText& text) {
    int base = 8;
    const char marker = text.peek();
    if (marker == 'H' || marker == 'h') {
        base = 16;
        text.advance();
    } else if (marker == 'O' || marker == 'o') {
        text.advance();
    } else if (digitValue(marker, 10) < 0) {
        return 0.0f;
    }
    unsigned bits = 0;
    for (int digit; (digit = digitValue(text.peek(), base)) >= 0; text.advance())
        bits = (bits * static_cast<unsigned>(base) + static_cast<unsigned>(digit)) & 0xFFFFu;
    return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(bits)));
}

int readExponent(TypedText& text) {
    const char letter = text.peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
    text.advance();
    int sign = 1;
    if (text.peek() == '+' || text.peek() == '-') {
        sign = text.peek() == '-' ? -1 : 1;
        text.advance();
    }
    int exponent = 0;
    for (int digit; (digit = digitValue(text.peek(), 10)) >= 0; text.advance())
        exponent = std::min(exponent * 10 + digit, 1000000);
    return sign * exponent;
}

float decimalToFloat(bool negative, std::string digits, int pointPosition) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0f;
    pointPosition -= static_cast<int>(first);
    digits.erase(0, first);
    constexpr float largest = std::numeric_limits<float>::max();
    if (pointPosition > 40) return negative ? -largest : largest;
    if (pointPosition < -50) return 0.0f;
    const std::string text = "0." + digits + "e" + std::to_string(pointPosition);
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) value = pointPosition > 0 ? largest : 0.0f;
    return negative && value != 0.0f ? -value : value;
}

}  // namespace

float readTypedNumber(std::string_view typed) {
    TypedText text(typed);
    if (text.peek() == '&') {
        text.advance();
        return readRadixNumber(text);
    }
    bool negative = false;
    if (text.peek() == '+' || text.peek() == '-') {
        negative = text.peek() == '-';
        text.advance();
    }
    std::string digits;
    int pointPosition = -1;
    for (char c = text.peek(); digitValue(c, 10) >= 0 || (c == '.' && pointPosition < 0);
         c = text.peek()) {
        if (c == '.')
            pointPosition = static_cast<int>(digits.size());
        else
            digits.push_back(c);
        text.advance();
    }
    if (digits.empty()) return 0.0f;
    if (pointPosition < 0) pointPosition = static_cast<int>(digits.size());
    const long exponent = static_cast<long>(readExponent(text)) + pointPosition;
    const int clamped = static_cast<int>(std::clamp(exponent, -1000000L, 1000000L));
    return decimalToFloat(negative, digits, clamped);
}

float roundHalfAway(float value) {
    return std::round(value);
}

std::int16_t roundToInt16(float value) {
    if (std::isnan(value)) return 0;
    const float rounded = std::round(value);
    if (rounded >= 32767.0f) return 32767;
    if (rounded <= -32768.0f) return -32768;
    return static_cast<std::int16_t>(rounded);
}

LineItem lineItemOf(std::string_view line) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    line.remove_prefix(start);
    LineItem item;
    std::string_view rest;
    if (line.front() == '"') {
        const auto close = line.find('"', 1);
        item.text =
            std::string(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
        rest = close == std::string_view::npos ? std::string_view() : line.substr(close + 1);
    } else {
        const auto comma = line.find(',');
        std::string_view text = line.substr(0, comma);
        text = text.substr(0, text.find_last_not_of(' ') + 1);
        item.text = std::string(text);
        rest = comma == std::string_view::npos ? std::string_view() : line.substr(comma);
    }
    item.redo = rest.find_first_not_of(' ') != std::string_view::npos;
    return item;
}

}  // namespace quentaro
