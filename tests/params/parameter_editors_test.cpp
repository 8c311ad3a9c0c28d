// What each typed text stores through the parameter editors, and where the entries stand.
#include "params/parameter_editors.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "support/scenario.h"
#include "support/scripted_console.h"

namespace quentaro {
namespace {

// The same text and earlier value go through both editors, because they part ways when the text
// yields zero.
struct EditCase {
    const char* typed;
    float before;
    float spacing;  // what the spacing editor stores
    float value;    // what a velocity or thickness entry stores
};

TEST(ParameterEditors, TypedTextToStoredValue) {
    // Empty text keeps the earlier value and a minus sign is dropped. A result of zero is stored
    // as it is for a velocity or thickness, but the spacing becomes 10: "abc" over 7 gives 10, not
    // 7. 1E39 is beyond the float range and is held at FLT_MAX; 1E-50 is too small for a float and
    // counts as zero.
    const EditCase cases[] = {
        {"", 10.0f, 10.0f, 10.0f},
        {"", 2.5f, 2.5f, 2.5f},
        {"2.5", 10.0f, 2.5f, 2.5f},
        {"1.5", 0.0f, 1.5f, 1.5f},
        {"-5", 10.0f, 5.0f, 5.0f},
        {"-1.5", 3.0f, 1.5f, 1.5f},
        {"0", 10.0f, 10.0f, 0.0f},
        {"abc", 7.0f, 10.0f, 0.0f},
        {"12x", 10.0f, 12.0f, 12.0f},
        {"1E39", 1.0f, FLT_MAX, FLT_MAX},
        {"-1E39", 1.0f, FLT_MAX, FLT_MAX},
        {"1E-50", 4.0f, 10.0f, 0.0f},
        {"1.23456789", 1.0f, 1.23456789f, 1.23456789f},
    };
    for (const auto& c : cases) {
        {
            // Each editor gets a fresh console, since both must read the typed text from its
            // start.
            testing::ScriptedConsole typed(std::string(c.typed) + "\r");
            ModelParameters parameters;
            parameters.geophoneSpacing = c.before;
            editSpacing(typed.console, parameters);
            EXPECT_EQ(parameters.geophoneSpacing, c.spacing) << "spacing '" << c.typed << "'";
        }
        {
            testing::ScriptedConsole typed(std::string(c.typed) + "\r");
            EXPECT_EQ(readParameterValue(typed.console, c.before), c.value)
                << "value '" << c.typed << "'";
        }
    }
}

TEST(ParameterEditors, EntriesStandAtTheirFieldsAndStayAsTyped) {
    // The keys fill four velocities, six thicknesses, the spacing and the units in turn; the two
    // bare Enters leave layers 3 and 4 as they were.
    testing::Scenario s("nv-3\rabc\r\r\rt1\r2\r3\r4\r5\r6\rg-5\ruft\r");
    s.run();
    EXPECT_EQ(s.textAt(13, 43, 4), "-3.0");
    // Typing covers only as many columns as it has characters: "abc" overwrites the first three of
    // " 0.0" and the last 0 stays. The screen therefore differs from the stored value, which is 0
    // here and 3 for the typed -3.
    EXPECT_EQ(s.textAt(14, 43, 4), "abc0");
    EXPECT_EQ(s.textAt(10, 43, 4), "-5.0");
    EXPECT_EQ(s.textAt(8, 43, 2), "ft");
    // Thicknesses are asked layer by layer, end A before end B, so the fourth entry is layer 2 at
    // end B.
    const char* thicknessAt[][2] = {{"1", "2"}, {"3", "4"}, {"5", "6"}};
    for (std::int16_t layer = 1; layer <= 3; ++layer) {
        EXPECT_EQ(s.textAt(static_cast<std::int16_t>(17 + layer), 43, 1),
                  thicknessAt[layer - 1][0]);
        EXPECT_EQ(s.textAt(static_cast<std::int16_t>(17 + layer), 59, 1),
                  thicknessAt[layer - 1][1]);
    }
    const ModelParameters& p = s.state().parameters;
    EXPECT_EQ(p.layerVelocity[1], 3.0f);
    EXPECT_EQ(p.layerVelocity[2], 0.0f);
    EXPECT_EQ(p.geophoneSpacing, 5.0f);
    EXPECT_EQ(p.unitsLabel, "ft");
    EXPECT_EQ(p.layerThickness[2][endB], 4.0f);
    EXPECT_EQ(p.layerThickness[3][endA], 5.0f);
}

TEST(ParameterEditors, EnterAloneKeepsEveryVelocityAndThickness) {
    // The second v and t answer every prompt with Enter alone, over values that are all different
    // and not zero, so a lost or shifted value would show.
    testing::Scenario s("nv1\r2\r3\r4\rt1\r2\r3\r4\r5\r6\rv\r\r\r\rt\r\r\r\r\r\r");
    s.run();
    const ModelParameters& p = s.state().parameters;
    for (std::size_t layer = 1; layer <= 4; ++layer)
        EXPECT_EQ(p.layerVelocity[layer], float(layer));
    EXPECT_EQ(p.layerThickness[1][endA], 1.0f);
    EXPECT_EQ(p.layerThickness[3][endB], 6.0f);
}

TEST(ParameterEditors, AnEmptyUnitsEntryEmptiesTheLabelButLeavesTheOldText) {
    testing::Scenario s("numetres\ru\r");
    s.run();
    // Unlike a number, an empty label is stored as typed and does not keep the earlier one.
    EXPECT_EQ(s.state().parameters.unitsLabel, "");
    EXPECT_EQ(s.textAt(8, 43, 6), "metres");
}

// The first n is the start key and each later one, in either case, toggles. "nN" toggles once,
// from 12 to 24, and "nNn" twice, back to 12, while the toggle value swaps between 10 and 0.1.
TEST(ParameterEditors, TheCountToggleAlternatesAndRewritesRow11AtOnce) {
    const struct {
        const char* keys;
        float count, toggle;
        const char* shown;
    } cases[] = {
        {"nN", 24.0f, 0.1f, " 24 "},
        {"nNn", 12.0f, 10.0f, " 12 "},
        {"nNnN", 24.0f, 0.1f, " 24 "},
        {"nnnnnnnnnnnnnnnnnnnnn", 12.0f, 10.0f, " 12 "},  // 20 toggles after the start key
    };
    for (const auto& c : cases) {
        testing::Scenario s(c.keys);
        s.run();
        EXPECT_EQ(s.state().parameters.geophoneCount, c.count) << c.keys;
        // The comparison is exact, so a toggle value that drifted by rounding over the 20 toggles
        // would fail here.
        EXPECT_EQ(s.state().parameters.countToggle, c.toggle) << c.keys;
        EXPECT_EQ(s.textAt(11, 42, 4), c.shown) << c.keys;
    }
}

}  // namespace
}  // namespace quentaro
