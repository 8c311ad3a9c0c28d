// A failed check says why only for a velocity inversion; every failure writes the menu's fields
// again.
#include "params/model_checks.h"

#include "params/parameter_menu.h"

namespace quentaro {
namespace {

void showInversion(Console& console, std::int16_t layer) {
    console.setCursor(static_cast<std::int16_t>(12 + layer), 48);
    console.setColour(reverseColours);
    console.printText("VELOCITY INVERSION NOT ALLOWED", LineEnd::yes);
    console.setColour(normalColours);
}

}  // namespace

std::int16_t checkModel(Console& console, const ModelParameters& parameters) {
    const ModelVerdict verdict = modelVerdict(parameters);
    switch (verdict.outcome) {
        case ModelOutcome::passes:
            return verdict.layerCount;
        case ModelOutcome::velocityInversion:
            showInversion(console, verdict.inversionLayer);
            break;
        case ModelOutcome::nothingToModel:
            break;
    }
    drawParameterFields(console, parameters);
    return 0;
}

}  // namespace quentaro
