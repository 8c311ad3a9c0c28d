// The menu's field lines for a report are the rows the menu screen shows: each set of values
// drawn on a console and read back, against the lines laid out without one.
#include "params/parameter_layout.h"

#include <gtest/gtest.h>

#include "params/parameter_menu.h"
#include "render/screen_text.h"
#include "support/scripted_console.h"

namespace quentaro {
namespace {

std::string drawnRows(const ModelParameters& parameters) {
    testing::ScriptedConsole scripted("");
    drawParameterFields(scripted.console, parameters);
    const std::string screen = screenAsText(scripted.console);
    std::size_t from = 0;
    for (int row = 1; row < 8; ++row) from = screen.find('\n', from) + 1;
    std::size_t to = from;
    for (int row = 8; row <= 20; ++row) to = screen.find('\n', to) + 1;
    return screen.substr(from, to - from);
}

TEST(ParameterLayout, TheReportsLinesAreTheRowsTheMenuShows) {
    ModelParameters plain;
    ModelParameters fitted;
    fitted.unitsLabel = "m";
    fitted.geophoneSpacing = 5.434783f;
    setGeophoneCount(fitted, 24.0f);
    fitted.layerVelocity = {0.0f, 0.6f, 2.2f, 0.0f, 0.0f};
    fitted.layerThickness[1] = {8.0f, 14.0f};
    ModelParameters wide = fitted;
    wide.unitsLabel = "metres along the line";
    wide.layerVelocity[3] = 123.45f;  // too wide for "##.#": given after "%"
    wide.layerThickness[2] = {1.0e7f, 0.05f};
    for (const ModelParameters& parameters : {plain, fitted, wide})
        EXPECT_EQ(parameterFieldLines(parameters), drawnRows(parameters)) << parameters.unitsLabel;
}

// Each editor reads where its field's value stands.
TEST(ParameterLayout, EveryEntryColumnIsWhereItsFieldsValueBegins) {
    const ModelParameters parameters;
    for (const FieldText& text : parameterFieldTexts(parameters)) {
        if (text.field.entryColumn == 0) continue;
        const std::string shown = text.words + text.value;
        const std::size_t colon = shown.rfind(':');
        ASSERT_NE(colon, std::string::npos) << shown;
        EXPECT_EQ(text.field.entryColumn, text.field.column + static_cast<int>(colon) + 1 +
                                              (text.field.row == countField.row ? 0 : 1))
            << shown;
    }
}

}  // namespace
}  // namespace quentaro
