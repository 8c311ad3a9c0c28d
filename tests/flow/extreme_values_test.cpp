// Numbers at and beyond the float range typed into every entry, or read from a pick file, keep
// the program running: the model and the plot either draw or report error 6 or 11, and the
// menu comes back with everything kept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/memory_file_system.h"
#include "support/scenario.h"

namespace quentaro::testing {
namespace {

const char* const extremeTexts[] = {"3.4028235E38", "1E39",
                                    "-1E39",        "1E-46",
                                    "1.4E-45",      "99999999999999999999999999999999999999999",
                                    "&HFFFF"};

const std::string validModel = "v1\r2\r\r\rt10\r10\r\r\r\r\r";

// Runs the keys, then "d" and two more keys: whether the display or an error report came up,
// the first key leaves it and the second is ignored by the menu.
// A velocity can also make the checks refuse the model (an inversion, or a layer 1 of 0).
enum class Checks { pass, mayRefuse };

void expectBackInTheMenu(const std::string& keys, const std::string& what,
                         MemoryFileSystem* files = nullptr, Checks checks = Checks::pass,
                         Geometry geometry = Geometry::classic) {
    {
        Scenario shown(keys + "d", files);
        shown.session().geometry = geometry;
        shown.run();
        const bool reported = shown.textAt(1, 1, 7) == "Error #" &&
                              shown.textAt(2, 1, 36) == "Press any key to return to the menu.";
        const bool refused = checks == Checks::mayRefuse && !shown.console().graphicsShown() &&
                             shown.coloursAt(6, 20) == blinkingPromptColours;
        EXPECT_TRUE(shown.console().graphicsShown() || reported || refused) << what;
    }
    Scenario s(keys + "dxx", files);
    s.session().geometry = geometry;
    const RunOutcome outcome = s.run();
    EXPECT_TRUE(outcome.keysRanOut) << what;
    EXPECT_FALSE(s.console().graphicsShown()) << what;
    EXPECT_EQ(s.textAt(22, 16, 15), "(D)isplay model") << what;
    EXPECT_EQ(s.coloursAt(6, 20), blinkingPromptColours) << what;
    const ModelParameters& p = s.state().parameters;
    EXPECT_TRUE(std::isfinite(p.geophoneSpacing) && p.geophoneSpacing > 0.0f) << what;
    for (float velocity : p.layerVelocity)
        EXPECT_TRUE(std::isfinite(velocity) && velocity >= 0.0f) << what;
    for (std::size_t row = 1; row <= 24; ++row)
        EXPECT_TRUE(std::isfinite(s.state().picks.rows[row].distance)) << what;
}

void expectEveryParameterEntryBackInTheMenu(Geometry geometry) {
    for (const std::string text : extremeTexts) {
        const auto expectBack = [geometry](const std::string& keys, const std::string& what,
                                           Checks checks = Checks::pass) {
            expectBackInTheMenu(keys, what, nullptr, checks, geometry);
        };
        expectBack("n" + validModel + "g" + text + "\r", "spacing " + text);
        expectBack("n" + validModel + "v" + text + "\r\r\r\r", "velocity 1 " + text,
                   Checks::mayRefuse);
        expectBack("n" + validModel + "v\r" + text + "\r\r\r", "velocity 2 " + text,
                   Checks::mayRefuse);
        expectBack("n" + validModel + "t" + text + "\r\r\r\r\r\r", "thickness 1A " + text);
        expectBack("n" + validModel + "t\r" + text + "\r\r\r\r\r", "thickness 1B " + text);
        expectBack("nnv1\r2\r4\r8\rt10\r20\r" + text + "\r5\r5\r" + text + "\r",
                   "four layers, thicknesses " + text);
    }
}

TEST(ExtremeValues, InEveryParameterEntry) {
    expectEveryParameterEntryBackInTheMenu(Geometry::classic);
}

TEST(ExtremeValues, InEveryParameterEntryInTheExactGeometry) {
    expectEveryParameterEntryBackInTheMenu(Geometry::exact);
}

TEST(ExtremeValues, InPickEntryAndTheGeophoneQuestion) {
    for (const std::string text : extremeTexts) {
        const std::string picks = "yn" + text + "\r" + text + "\r" + text + "\r5\r5\r5\rf\r";
        // The geophone question refuses the huge number, then geophone 2 is retyped.
        const std::string correction =
            "n" + text + "\r2\r" + text + "\r" + text + "\r" + text + "\r";
        expectBackInTheMenu(picks + correction + "yn" + validModel,
                            "picks and geophone question " + text);
    }
}

TEST(ExtremeValues, ReadFromAPickFile) {
    for (const std::string text : extremeTexts) {
        MemoryFileSystem files;
        files.putFile("A:BIG.PTF", text + "," + text + "," + text + "\r\n1,2,3\r\n\x1a");
        expectBackInTheMenu("yy\rBIG\ryn" + validModel, "file " + text, &files);
    }
}

}  // namespace
}  // namespace quentaro::testing
