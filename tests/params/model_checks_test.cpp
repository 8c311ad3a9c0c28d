// The checks of "(D)isplay model": which models pass, their layer count, and the message.
#include "params/model_checks.h"

#include <gtest/gtest.h>

#include <array>

#include "support/scenario.h"
#include "support/scripted_console.h"

namespace quentaro {
namespace {

struct CheckCase {
    std::array<float, 4> velocities;
    float thickness;  // layer 1 at end A; the others 0
    bool passes;
    std::int16_t layerCount;
    std::int16_t messageRow;  // 0: no message
};

TEST(ModelChecks, TableOfModels) {
    const CheckCase cases[] = {
        {{0, 0, 0, 0}, 10, false, 0, 0},   {{0, 0, 0, 0}, 0, false, 0, 0},
        {{1, 2, 3, 4}, 0, false, 4, 0},    {{0, 2, 3, 4}, 10, false, 0, 0},
        {{1.5f, 0, 3, 4}, 10, true, 1, 0}, {{1.5f, 0, 0, 0}, 10, true, 1, 0},
        {{1.5f, 0, 0, 0}, 0, false, 1, 0}, {{1, 2, 0, 0.5f}, 10, true, 2, 0},
        {{1, 3, 2, 4}, 10, false, 4, 15},  {{3, 2, 1, 0}, 10, false, 3, 14},
        {{1, 2, 3, 2}, 10, false, 4, 16},  {{1, 1, 2, 0}, 10, true, 3, 0},
        {{1, 2, 3, 4}, 10, true, 4, 0},
    };
    for (const auto& c : cases) {
        testing::ScriptedConsole scripted("");
        Console& console = scripted.console;
        ProgramState state;
        for (std::size_t layer = 1; layer <= 4; ++layer)
            state.parameters.layerVelocity[layer] = c.velocities[layer - 1];
        state.parameters.layerThickness[1][endA] = c.thickness;
        const std::string where = "velocities " + std::to_string(c.velocities[0]) + " " +
                                  std::to_string(c.velocities[1]) + " " +
                                  std::to_string(c.velocities[2]) + " " +
                                  std::to_string(c.velocities[3]);
        EXPECT_EQ(checkModel(console, state), c.passes) << where;
        EXPECT_EQ(layerCountOf(state.parameters), c.layerCount) << where;
        if (c.passes) {
            EXPECT_EQ(state.layerModel.layerCount, c.layerCount) << where;
        }
        for (std::int16_t row = 14; row <= 16; ++row) {
            const Cell cell = console.text().cell(row, 48);
            const bool message = cell.character == 'V' && cell.colours == reverseColours;
            EXPECT_EQ(message, row == c.messageRow) << where << " row " << row;
        }
        // A failed check writes the fields again; a passed one leaves the screen alone.
        EXPECT_EQ(console.text().cell(22, 16).character == '(', !c.passes) << where;
    }
}

TEST(ModelChecks, TheInversionMessageStaysThroughLaterFailuresUntilAFullMenu) {
    testing::Scenario s("nv1\r3\r2\r\rt10\r\r\r\r\r\rdv0\r\r\r\rd");
    s.run();
    EXPECT_EQ(s.textAt(15, 48, 30), "VELOCITY INVERSION NOT ALLOWED");
    EXPECT_EQ(s.coloursAt(15, 48), reverseColours);
    EXPECT_EQ(s.coloursAt(15, 78), normalColours);
    EXPECT_EQ(s.coloursAt(6, 20), blinkingPromptColours);
    EXPECT_EQ(s.textAt(13, 42, 5), "  0.0");  // the fields were written again
}

TEST(ModelChecks, AfterACorrectedInversionTheDisplayComesAndTheFullMenuHasNoMessage) {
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
    EXPECT_EQ(s.textAt(13, 43, 6), "%100.0");
    EXPECT_EQ(s.textAt(10, 42, 7), "%1000.0");
}

}  // namespace
}  // namespace quentaro
