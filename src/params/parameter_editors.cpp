// The parameter editors. Every value they store is 0 or more, and the spacing is above 0.
#include "params/parameter_editors.h"

#include <cmath>

#include "text/number_text.h"

namespace quentaro {

void editUnits(Console& console, ModelParameters& parameters) {
    console.setCursor(8, 43);
    parameters.unitsLabel = console.readLine();
}

void editSpacing(Console& console, ModelParameters& parameters) {
    console.setCursor(10, 43);
    const std::string text = console.readLine();
    if (text.empty()) return;
    parameters.geophoneSpacing = storedSpacing(readTypedNumber(text));
}

void toggleGeophoneCount(Console& console, ModelParameters& parameters) {
    console.setCursor(11, 42);
    setGeophoneCount(parameters, parameters.countToggle > 1.0f ? 24.0f : 12.0f);
    console.printNumber(parameters.geophoneCount, LineEnd::yes);
}

// The value is kept exactly on ENTER and its magnitude taken exactly: a round trip through the
// seven-digit free form would quietly change a value typed with more digits.
float readParameterValue(Console& console, float currentValue) {
    const std::string text = console.readLine();
    if (text.empty()) return currentValue;
    return std::fabs(readTypedNumber(text));
}

void editVelocities(Console& console, ModelParameters& parameters) {
    for (std::int16_t layer = 1; layer <= 4; ++layer) {
        console.setCursor(static_cast<std::int16_t>(12 + layer), 43);
        float& velocity = parameters.layerVelocity[static_cast<std::size_t>(layer)];
        velocity = readParameterValue(console, velocity);
    }
}

void editThicknesses(Console& console, ModelParameters& parameters) {
    for (std::int16_t layer = 1; layer <= 3; ++layer) {
        const auto row = static_cast<std::int16_t>(17 + layer);
        auto& thickness = parameters.layerThickness[static_cast<std::size_t>(layer)];
        console.setCursor(row, 43);
        thickness[endA] = readParameterValue(console, thickness[endA]);
        console.setCursor(row, 59);
        thickness[endB] = readParameterValue(console, thickness[endB]);
    }
}

}  // namespace quentaro
