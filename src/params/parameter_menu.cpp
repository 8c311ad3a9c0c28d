// Menu layout and command dispatch. The commands are a table from key to action, so the menu
// reads as the list of its items.
#include "params/parameter_menu.h"

#include <array>
#include <cctype>

#include "dialog/questions.h"
#include "params/model_checks.h"
#include "params/parameter_editors.h"
#include "params/parameter_layout.h"

namespace quentaro {
namespace {

constexpr std::string_view promptText =
    "                   Type first letter only to select menu item                   ";

// The colours stay set on the console afterwards, so the last call decides how later text is
// printed.
void writePrompt(Console& console, Colours colours) {
    console.setColour(colours);
    console.setCursor(6, 1);
    console.printText(promptText, LineEnd::yes);
}

struct MenuCommand {
    char key;
    MenuOutcome (*run)(Console&, ProgramState&);
};

// Gives the editors, which return nothing and see only the parameters, the signature the command
// table needs.
MenuOutcome staying(void (*edit)(Console&, ModelParameters&), Console& console,
                    ProgramState& state) {
    edit(console, state.parameters);
    return MenuOutcome::stay;
}

// Keys must be upper case, because the typed key is converted before the search. The lambdas
// capture nothing, so they convert to plain function pointers.
constexpr std::array<MenuCommand, 7> menuCommands{{
    {'U', [](Console& c, ProgramState& s) { return staying(editUnits, c, s); }},
    {'G', [](Console& c, ProgramState& s) { return staying(editSpacing, c, s); }},
    {'N', [](Console& c, ProgramState& s) { return staying(toggleGeophoneCount, c, s); }},
    {'V', [](Console& c, ProgramState& s) { return staying(editVelocities, c, s); }},
    {'T', [](Console& c, ProgramState& s) { return staying(editThicknesses, c, s); }},
    {'D',
     [](Console& c, ProgramState& s) {
         // Only zero or not matters here; the layer count is dropped. On 0 the check has already
         // drawn the fields again, so the menu can simply stay.
         return checkModel(c, s.parameters) != 0 ? MenuOutcome::displayModel : MenuOutcome::stay;
     }},
    {'Q', [](Console&, ProgramState&) { return MenuOutcome::quit; }},
}};

}  // namespace

void drawParameterFields(Console& console, const ModelParameters& parameters) {
    for (const FieldText& text : parameterFieldTexts(parameters)) {
        console.setCursor(text.field.row, text.field.column);
        // An empty units label also comes this way, with its words alone.
        if (text.value.empty()) {
            console.printText(text.words, LineEnd::yes);
            continue;
        }
        // No line end here, so that the value follows directly behind the words.
        console.printText(text.words, LineEnd::no);
        console.printText(text.value, LineEnd::yes);
    }
}

MenuOutcome awaitMenuKey(Console& console, ProgramState& state) {
    writePrompt(console, blinkingPromptColours);
    // Just behind the last word of the prompt, which ends in column 61.
    console.setCursor(6, 62);
    const char key = console.readKey();
    // Written again before the command runs, so the prompt no longer blinks while an editor waits
    // for input and the editor starts in normal colours.
    writePrompt(console, normalColours);
    // The cast comes first because toupper is undefined for a negative char other than EOF.
    const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (const MenuCommand& entry : menuCommands)
        if (entry.key == command) return entry.run(console, state);
    // An unknown key changes nothing; the caller's loop shows the blinking prompt again.
    return MenuOutcome::stay;
}

MenuOutcome showParameterMenu(Console& console, ProgramState& state) {
    console.setColour(normalColours);
    console.clearScreen();
    drawTitleBanner(console);
    drawParameterFields(console, state.parameters);
    // The screen is drawn once, before the loop. Each round rewrites only the prompt, and the
    // commands update the fields in place.
    for (;;) {
        const MenuOutcome outcome = awaitMenuKey(console, state);
        if (outcome != MenuOutcome::stay) return outcome;
    }
}

}  // namespace quentaro
