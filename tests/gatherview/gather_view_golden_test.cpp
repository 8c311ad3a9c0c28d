// The whole gather view of a field record compared pixel by pixel with a picture kept in
// tests/golden, one text row per pixel row ('#' lit, '.' dark), so that any changed pixel of the
// wiggles, the fill, the bars, the labels or the rows of text shows as a changed line.
// QUENTARO_UPDATE_GOLDEN=1 in the environment rewrites the picture instead.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gatherview/gather_view.h"
#include "records/record_file.h"
#include "support/golden_file.h"
#include "support/screen_golden.h"
#include "support/scripted_console.h"

namespace quentaro::testing {
namespace {

// The picks of the record as a user had them, in seconds; four from the trend.
constexpr std::array<double, 24> pickTimes{0.007,    0.02125, 0.0355,  0.04975, 0.05925,  0.06875,
                                           0.0695,   0.071,   0.07625, 0.081,   0.083125, 0.08525,
                                           0.0905,   0.0895,  0.0935,  0.0845,  0.08675,  0.09058,
                                           0.094417, 0.09825, 0.09975, 0.1045,  0.108,    0.10725};
constexpr std::array<std::size_t, 4> fromTrend{4, 10, 17, 18};

// The fourth trace current, its gain 3 dB up: the caret, the current pick's thicker bar and the
// gain in the record's row.
TEST(GatherViewGolden, FieldRecordWithPicks) {
    const std::vector<ShotRecord> records{
        readShotRecord(std::string(QUENTARO_TEST_DATA) + "/records/line45_1.dat", {})};
    ASSERT_EQ(records.front().traces.size(), pickTimes.size());
    GatherPicks picks;
    for (const double time : pickTimes) picks.push_back({PickState::picked, time, 0.0003, {}});
    for (const std::size_t trace : fromTrend) picks[trace].state = PickState::fromTrend;
    ScriptedConsole scripted("lll+");
    showGatherView(scripted.console, records, {picks},
                   {"'picks.sgt'",
                    [](const std::vector<GatherPicks>&) { return std::optional<std::string>(); }});
    expectMatchesGolden("gather_view_field_record",
                        graphicsPictureText(scripted.console.graphics()),
                        [](std::size_t row) { return "pixel row " + std::to_string(row); });
}

}  // namespace
}  // namespace quentaro::testing
