// The display of the model checks' verdict on the menu: only the inversion says why.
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
    const ModelCheck check = judgeModel(state.parameters);
    if (check.verdict == ModelVerdict::velocityInversion)
        showInversion(console, check.inversionLayer);
    if (check.verdict != ModelVerdict::passes) {
        drawParameterFields(console, state.parameters);
        return false;
    }
    state.layerModel.layerCount = check.layerCount;
    return true;
}

}  // namespace quentaro
