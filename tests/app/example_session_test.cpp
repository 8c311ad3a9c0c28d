// The example of the README: the keys of its first session, run on a copy of examples/, load the
// example pick file, save the picks again under another name, enter the model the picks were
// made from and display it; every pick lies on the first arrival of that model, and the display
// is the picture the README shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "pickfile/host_file_system.h"
#include "plot/plot_files.h"
#include "support/scenario.h"
#include "support/temporary_directory.h"

namespace quentaro {
namespace {

const std::filesystem::path examples =
    std::filesystem::path(QUENTARO_TEST_DATA).parent_path().parent_path() / "examples";

// The time of the first arrival at `distance` from the shot at `end`: the earlier of the direct
// wave and the head wave, each the straight line the display draws.
float firstArrival(const ProgramState& state, float distance, End end) {
    const LayerModel& model = state.layerModel;
    const float direct = distance / state.parameters.layerVelocity[1];
    const float intercept = model.interceptTime[2][end];
    const float head =
        intercept + (model.farEndTime[2][end] - intercept) * distance / model.spreadLength;
    return std::min(direct, head);
}

TEST(ExampleSession, TheFirstSessionShowsTheExamplePicksOnTheirModel) {
    testing::TemporaryDirectory folder;
    for (const char* name : {"TWOLAYER.PTF", "first-session.keys"})
        std::filesystem::copy_file(examples / name, folder.path() / name);
    HostFileSystem files({}, folder.path());
    testing::Scenario session(testing::fileText(folder.path() / "first-session.keys"), &files);
    PlotFiles plots(folder.path().string());
    session.session().displayDrawn = [&plots](const Console& shown) {
        plots.save(shown.graphics());
    };
    session.run();
    // The README shows this display as the picture that --plots saves.
    EXPECT_TRUE(testing::fileText(folder.path() / "plot-001.png") ==
                testing::fileText(examples / "first-session-display.png"))
        << "examples/first-session-display.png is not the display the program draws now; make "
           "it again in examples/ with: ../build/quentaro --keys first-session.keys --plots . "
           "&& mv plot-001.png first-session-display.png && rm MYSITE.PTF";
    ASSERT_TRUE(session.console().graphicsShown()) << session.screen();
    EXPECT_NE(session.screen().find("** Hit any key to return to menu **"), std::string::npos);
    EXPECT_EQ(testing::fileText(folder.path() / "MYSITE.PTF"),
              testing::fileText(folder.path() / "TWOLAYER.PTF"));
    const ProgramState& state = session.state();
    EXPECT_EQ(state.parameters.unitsLabel, "m");
    EXPECT_EQ(state.layerModel.layerCount, 2);
    ASSERT_EQ(state.picks.pickCount, 12);
    for (std::int16_t row = 1; row <= state.picks.pickCount; ++row) {
        const auto at = static_cast<std::size_t>(row);
        const float distance = state.picks.rows[at].distance;
        EXPECT_EQ(distance, 10.0f * static_cast<float>(row - 1));
        // The picks were written to a tenth of a millisecond.
        EXPECT_NEAR(state.picks.rows[at].forwardTime, firstArrival(state, distance, endA), 0.051)
            << "row " << row;
        EXPECT_NEAR(state.picks.rows[at].reverseTime,
                    firstArrival(state, state.layerModel.spreadLength - distance, endB), 0.051)
            << "row " << row;
    }
}

}  // namespace
}  // namespace quentaro
