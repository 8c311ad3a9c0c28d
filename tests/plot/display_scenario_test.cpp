// The display command in a whole run of the program: from the menu to the plot and back to the
// full menu.
#include <gtest/gtest.h>

#include <optional>

#include "plot_test_support.h"
#include "support/scenario.h"

namespace quentaro {
namespace {

using testing::cellText;

constexpr const char* twoLayerKeys =
    "n"
    "v1\r2\r\r\r"
    "t10\r10\r\r\r\r\r"
    "d";

TEST(DisplayScenario, TheDisplayCommandShowsThePlotWithItsLegend) {
    testing::Scenario run(twoLayerKeys);
    EXPECT_TRUE(run.run().keysRanOut) << "the display waits for its key";
    const Console& console = run.console();
    ASSERT_TRUE(console.graphicsShown());
    const GraphicsScreen& screen = console.graphics();
    EXPECT_EQ(cellText(screen, 1, 1, 78),
              "Vel.(unit/msec): V1= 1.0 V2a= 2.0 V2b= 2.0 V3a= 0.0 V3b= 0.0 V4a= 0.0 V4b= 0.0");
    EXPECT_EQ(cellText(screen, 3, 75, 5), " 72.3");
    EXPECT_EQ(cellText(screen, 20, 9, 2), "SP");
    EXPECT_EQ(cellText(screen, 20, 74, 2), "SP");
    EXPECT_EQ(cellText(screen, 25, 23, 35), "** Hit any key to return to menu **");
}

TEST(DisplayScenario, AnyKeyReturnsToTheFullMenuWithTheVelocitiesReset) {
    for (const char* key : {"x", "\r", " "}) {
        testing::Scenario run(std::string(twoLayerKeys) + key);
        int drawn = 0;
        run.session().displayDrawn = [&](const Console&) { ++drawn; };
        run.run();
        EXPECT_EQ(drawn, 1) << "key " << int{key[0]};
        EXPECT_FALSE(run.console().graphicsShown());
        const std::string screen = run.screen();
        EXPECT_NE(screen.find("(D)isplay model"), std::string::npos) << screen;
        EXPECT_NE(screen.find("(Q)uit menu"), std::string::npos) << screen;
        EXPECT_NE(screen.find("(V)elocity layer 1  . . . . . :  1.0"), std::string::npos) << screen;
        for (const auto& perEnd : run.state().layerModel.apparentVelocity)
            for (float velocity : perEnd) EXPECT_EQ(velocity, 0.0f);
    }
}

}  // namespace
}  // namespace quentaro
