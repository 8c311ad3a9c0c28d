// The parameter editors. Every value they store is 0 or more, and the spacing is above 0.
#include "params/parameter_editors.h"

#include <cmath>

#include "params/parameter_layout.h"
#include "text/number_text.h"

namespace quentaro {

void editUnits(Console& console, ModelParameters& parameters) {
    console.setCursor(unitsField.row, unitsField.entryColumn);
    parameters.unitsLabel = console.readLine();
}

void editSpacing(Console& console, ModelParameters& parameters) {
    console.setCursor(spacingField.row, spacingField.entryColumn);
    const std::string text = console.readLine();
    if (text.empty()) return;
    parameters.geophoneSpacing = storedSpacing(readTypedNumber(text));
}

void toggleGeophoneCount(Console& console, ModelParameters& parameters) {
    console.setCursor(countField.row, countField.entryColumn);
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
    for (std::size_t layer = 1; layer <= velocityFields.size(); ++layer) {
        const MenuField& field = velocityFields[layer - 1];
        console.setCursor(field.row, field.entryColumn);
        float& velocity = parameters.layerVelocity[layer];
        velocity = readParameterValue(console, velocity);
    }
}

void editThicknesses(Console& console, ModelParameters& parameters) {
    for (std::size_t entry = 0; entry < thicknessFields.size(); ++entry) {
        const MenuField& field = thicknessFields[entry];
        console.setCursor(field.row, field.entryColumn);
        float& thickness = parameters.layerThickness[entry / 2 + 1][entry % 2];
        thickness = readParameterValue(console, thickness);
    }
}

}  // namespace quentaro
