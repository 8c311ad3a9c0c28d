// The checks of "(D)isplay model": the verdict on each model from its parameters alone, and what
// the menu shows for it.
#include "params/model_checks.h"

#include <gtest/gtest.h>

#include <array>

#include "support/scenario.h"
#include "support/scripted_console.h"

namespace quentaro {
namespace {

// Short names keep each case of the table below within half a line.
constexpr ModelOutcome passes = ModelOutcome::passes;
constexpr ModelOutcome nothing = ModelOutcome::nothingToModel;
constexpr ModelOutcome inversion = ModelOutcome::velocityInversion;

// One model and what is expected of it, both from the verdict function and on the menu screen.
struct CheckCase {
    std::array<float, 4> velocities;
    float thickness;  // layer 1 at end A; the others 0
    ModelVerdict verdict;
    std::int16_t messageRow;  // 0: no message
};

const CheckCase checkCases[] = {
    {{0, 0, 0, 0}, 10, {nothing, 0, 0}, 0},    {{0, 0, 0, 0}, 0, {nothing, 0, 0}, 0},
    {{1, 2, 3, 4}, 0, {nothing, 4, 0}, 0},     {{0, 2, 3, 4}, 10, {nothing, 0, 0}, 0},
    {{1.5f, 0, 3, 4}, 10, {passes, 1, 0}, 0},  {{1.5f, 0, 0, 0}, 10, {passes, 1, 0}, 0},
    {{1.5f, 0, 0, 0}, 0, {nothing, 1, 0}, 0},  {{1, 2, 0, 0.5f}, 10, {passes, 2, 0}, 0},
    {{1, 3, 2, 4}, 10, {inversion, 4, 3}, 15}, {{3, 2, 1, 0}, 10, {inversion, 3, 2}, 14},
    {{1, 2, 3, 2}, 10, {inversion, 4, 4}, 16}, {{1, 1, 2, 0}, 10, {passes, 3, 0}, 0},
    {{1, 2, 3, 4}, 10, {passes, 4, 0}, 0},
};

ModelParameters parametersOf(const CheckCase& c) {
    ModelParameters parameters;
    // The table counts layers from 0, the parameters from 1.
    for (std::size_t layer = 1; layer <= 4; ++layer)
        parameters.layerVelocity[layer] = c.velocities[layer - 1];
    parameters.layerThickness[1][endA] = c.thickness;
    return parameters;
}

std::string nameOf(const CheckCase& c) {
    return "velocities " + std::to_string(c.velocities[0]) + " " + std::to_string(c.velocities[1]) +
           " " + std::to_string(c.velocities[2]) + " " + std::to_string(c.velocities[3]) +
           ", thickness " + std::to_string(c.thickness);
}

TEST(ModelChecks, TableOfVerdicts) {
    for (const CheckCase& c : checkCases) {
        SCOPED_TRACE(nameOf(c));
        const ModelParameters parameters = parametersOf(c);
        const ModelVerdict verdict = modelVerdict(parameters);
        EXPECT_EQ(verdict.outcome, c.verdict.outcome);
        EXPECT_EQ(verdict.layerCount, c.verdict.layerCount);
        EXPECT_EQ(verdict.inversionLayer, c.verdict.inversionLayer);
        // The separate count must agree with the verdict's, for failed checks as well.
        EXPECT_EQ(layerCountOf(parameters), c.verdict.layerCount);
    }
}

TEST(ModelChecks, TheMenuShowsEachVerdict) {
    for (const CheckCase& c : checkCases) {
        SCOPED_TRACE(nameOf(c));
        const bool passed = c.verdict.outcome == ModelOutcome::passes;
        // The script is empty because the check reads no keys.
        testing::ScriptedConsole scripted("");
        Console& console = scripted.console;
        ProgramState state;
        state.parameters = parametersOf(c);
        // A failed check returns 0 whatever the layer count in its verdict, so callers can take 0
        // as a refusal.
        EXPECT_EQ(checkModel(console, state.parameters), passed ? c.verdict.layerCount : 0);
        // The three rows where a message can stand are read each time, so one on the wrong row or
        // a second one fails too.
        for (std::int16_t row = 14; row <= 16; ++row) {
            const Cell cell = console.text().cell(row, 48);
            const bool message = cell.character == 'V' && cell.colours == reverseColours;
            EXPECT_EQ(message, row == c.messageRow) << "row " << row;
        }
        // A failed check writes the fields again; a passed one leaves the screen alone.
        EXPECT_EQ(console.text().cell(22, 16).character == '(', !passed);
    }
}

TEST(ModelChecks, TheInversionMessageStaysThroughLaterFailuresUntilAFullMenu) {
    // The velocities 1, 3, 2 fail at layer 3, which puts the message on row 15. Setting the first
    // velocity to 0 then makes the second check fail without a message of its own.
    testing::Scenario s("nv1\r3\r2\r\rt10\r\r\r\r\r\rdv0\r\r\r\rd");
    s.run();
    EXPECT_EQ(s.textAt(15, 48, 30), "VELOCITY INVERSION NOT ALLOWED");
    EXPECT_EQ(s.coloursAt(15, 48), reverseColours);
    // The message has 30 characters from column 48, so column 78 is the first one after it.
    EXPECT_EQ(s.coloursAt(15, 78), normalColours);
    EXPECT_EQ(s.coloursAt(6, 20), blinkingPromptColours);
    EXPECT_EQ(s.textAt(13, 42, 5), "  0.0");  // the fields were written again
}

TEST(ModelChecks, AfterACorrectedInversionTheDisplayComesAndTheFullMenuHasNoMessage) {
    // Empty entries keep the velocities 1 and 3, and the third becomes 4, which removes the
    // inversion.
    testing::Scenario s("nv1\r3\r2\r\rt10\r\r\r\r\r\rdv\r\r4\r\rdx");
    s.run();
    EXPECT_EQ(s.textAt(15, 48, 30), std::string(30, ' '));
    EXPECT_EQ(s.textAt(15, 42, 5), "  4.0");
    EXPECT_EQ(s.coloursAt(6, 20), blinkingPromptColours);
}

TEST(ModelChecks, ValuesTooWideForTheirFieldsShowInFullAfterAFailedCheck) {
    // No thickness: the check fails silently and writes the fields with the values held.
    testing::Scenario s("nv100\r\r\r\rg1000\rd");
    s.run();
    // 100.0 needs five characters where the field has four, so a percent sign comes first and the
    // number runs on to the right.
    EXPECT_EQ(s.textAt(13, 43, 6), "%100.0");
    EXPECT_EQ(s.textAt(10, 42, 7), "%1000.0");
}

}  // namespace
}  // namespace quentaro
