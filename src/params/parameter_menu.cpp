// Menu layout and command dispatch. The commands are a table from key to action, so the menu
// reads as the list of its items.
#include "params/parameter_menu.h"

#include <array>
#include <cctype>

#include "dialog/questions.h"
#include "params/model_checks.h"
#include "params/parameter_editors.h"

namespace quentaro {
namespace {

constexpr std::string_view promptText =
    "                   Type first letter only to select menu item                   ";

struct FieldRow {
    std::int16_t row;
    std::int16_t column;
    std::string_view format;
};

constexpr std::array<FieldRow, 4> velocityRows{{
    {13, 11, "(V)elocity layer 1  . . . . . : ##.#"},
    {14, 11, "   <units/msec>  2  . . . . . : ##.#"},
    {15, 11, "                 3  . . . . . : ##.#"},
    {16, 11, "                 4  . . . . . : ##.#"},
}};

constexpr std::array<FieldRow, 6> thicknessRows{{
    {18, 11, "(T)hickness layer 1A  . . . . :###.#"},
    {18, 50, "1B . . :###.#"},
    {19, 11, "                  2A  . . . . :###.#"},
    {19, 50, "2B . . :###.#"},
    {20, 11, "                  3A  . . . . :###.#"},
    {20, 50, "3B . . :###.#"},
}};

void printField(Console& console, const FieldRow& field, float value) {
    console.setCursor(field.row, field.column);
    console.printUsing(field.format, value);
}

void writePrompt(Console& console, Colours colours) {
    console.setColour(colours);
    console.setCursor(6, 1);
    console.printText(promptText, LineEnd::yes);
}

struct MenuCommand {
    char key;
    MenuOutcome (*run)(Console&, ProgramState&);
};

MenuOutcome staying(void (*edit)(Console&, ModelParameters&), Console& console,
                    ProgramState& state) {
    edit(console, state.parameters);
    return MenuOutcome::stay;
}

constexpr std::array<MenuCommand, 7> menuCommands{{
    {'U', [](Console& c, ProgramState& s) { return staying(editUnits, c, s); }},
    {'G', [](Console& c, ProgramState& s) { return staying(editSpacing, c, s); }},
    {'N', [](Console& c, ProgramState& s) { return staying(toggleGeophoneCount, c, s); }},
    {'V', [](Console& c, ProgramState& s) { return staying(editVelocities, c, s); }},
    {'T', [](Console& c, ProgramState& s) { return staying(editThicknesses, c, s); }},
    {'D',
     [](Console& c, ProgramState& s) {
         return checkModel(c, s.parameters) != 0 ? MenuOutcome::displayModel : MenuOutcome::stay;
     }},
    {'Q', [](Console&, ProgramState&) { return MenuOutcome::quit; }},
}};

}  // namespace

void drawParameterFields(Console& console, const ModelParameters& parameters) {
    console.setCursor(8, 11);
    console.printText("(U)nits of distance . . . . . : ", LineEnd::no);
    console.printText(parameters.unitsLabel, LineEnd::yes);
    printField(console, {10, 11, "(G)eophone spacing  . . . . . :###.#"},
               parameters.geophoneSpacing);
    console.setCursor(11, 11);
    console.printText("(N)umber of geophones [12/24] :", LineEnd::no);
    console.printNumber(parameters.geophoneCount, LineEnd::yes);
    for (std::size_t layer = 1; layer <= 4; ++layer)
        printField(console, velocityRows[layer - 1], parameters.layerVelocity[layer]);
    for (std::size_t entry = 0; entry < thicknessRows.size(); ++entry)
        printField(console, thicknessRows[entry],
                   parameters.layerThickness[entry / 2 + 1][entry % 2]);
    console.setCursor(22, 16);
    console.printText("(D)isplay model", LineEnd::yes);
    console.setCursor(23, 16);
    console.printText("(Q)uit menu", LineEnd::yes);
}

MenuOutcome awaitMenuKey(Console& console, ProgramState& state) {
    writePrompt(console, blinkingPromptColours);
    console.setCursor(6, 62);
    const char key = console.readKey();
    writePrompt(console, normalColours);
    const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (const MenuCommand& entry : menuCommands)
        if (entry.key == command) return entry.run(console, state);
    return MenuOutcome::stay;
}

MenuOutcome showParameterMenu(Console& console, ProgramState& state) {
    console.setColour(normalColours);
    console.clearScreen();
    drawTitleBanner(console);
    drawParameterFields(console, state.parameters);
    for (;;) {
        const MenuOutcome outcome = awaitMenuKey(console, state);
        if (outcome != MenuOutcome::stay) return outcome;
    }
}

}  // namespace quentaro
