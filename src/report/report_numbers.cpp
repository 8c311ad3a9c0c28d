// Report numbers as number text: the "###.##" fields of the display's own formatting, widened.
#include "report/report_numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "exchange/exchange_numbers.h"
#include "text/number_text.h"

namespace quentaro {

// Formats numbers by building a field of "#" marks for numericFieldText, or through
// plainNumberText for the CSV and JSON values. The double columnText narrows its value and calls
// the float one, and sentenceNumber strips the padding from that result. A width of 8 with 3
// decimals leaves 8 - 3 - 1 = 4 places before the point, "####.###"; at least one place is kept
// there.
std::string columnText(float value, int width, int decimals) {
    const int before = width - decimals - (decimals > 0 ? 1 : 0);
    std::string field(static_cast<std::size_t>(std::max(before, 1)), '#');
    if (decimals > 0) field += "." + std::string(static_cast<std::size_t>(decimals), '#');
    return numericFieldText(field, value);
}

std::string columnText(double value, int width, int decimals) {
    // Converting a double beyond the float range is undefined, so it is limited first: infinity
    // becomes FLT_MAX, and a NaN becomes -FLT_MAX because fmax returns its other argument.
    const double limited =
        std::fmin(std::fmax(value, -static_cast<double>(FLT_MAX)), static_cast<double>(FLT_MAX));
    return columnText(static_cast<float>(limited), width, decimals);
}

std::string sentenceNumber(double value, int decimals) {
    // Wide enough for every float: 39 digits before the point and the sign.
    constexpr int widest = 40;
    // With 3 decimals the width is 44, which leaves the 40 places before the point.
    const std::string text = columnText(value, widest + decimals + 1, decimals);
    return text.substr(text.find_first_not_of(' '));
}

std::string csvNumber(float value) {
    return exchangeNumberText(value);
}

double jsonNumber(float value) {
    return std::strtod(plainNumberText(value).c_str(), nullptr);
}

float degreesOf(float radians) {
    constexpr float degreesPerRadian = 57.29578f;
    return radians * degreesPerRadian;
}

std::string spreadDescription(const ModelParameters& parameters, float spreadLength,
                              Geometry geometry) {
    const std::string unit = parameters.unitsLabel.empty() ? "" : " " + parameters.unitsLabel;
    return plainNumberText(parameters.geophoneCount) + " geophones " +
           plainNumberText(parameters.geophoneSpacing) + unit + " apart, spread length " +
           plainNumberText(spreadLength) + unit + ", geometry " +
           std::string(geometryName(geometry));
}

std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string picksText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " pick" : " picks");
}

}  // namespace quentaro
