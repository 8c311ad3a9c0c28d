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

bool checkModel(Console& console, ProgramState& state) {
    const ModelVerdict verdict = modelVerdict(state.parameters);
    switch (verdict.outcome) {
        case ModelOutcome::passes:
            state.layerModel.layerCount = verdict.layerCount;
            return true;
        case ModelOutcome::velocityInversion:
            showInversion(console, verdict.inversionLayer);
            break;
        case ModelOutcome::nothingToModel:
            break;
    }
    drawParameterFields(console, state.parameters);
    return false;
}

}  // namespace quentaro
