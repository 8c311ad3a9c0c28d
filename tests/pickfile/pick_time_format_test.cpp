// The bytes of a saved pick time file, the number texts in it, and values that come back from a
// save and a load.
#include "exchange/pick_time_format.h"

#include <gtest/gtest.h>

#include "pickfile/pick_file_rig.h"
#include "pickfile/pick_file_steps.h"
#include "text/number_text.h"

namespace quentaro::testing {
namespace {

// Runs a pick table through savePickFile on the rig's in-memory drive and compares the bytes it
// leaves, or loads them back with loadPickFile and compares the values. Rows count from 1, and
// pickCount, not the content of the rows, decides how many are written. Numbers are kept as short
// decimal text, so a value can lose digits on the way, and the last test compares with that in
// mind.
void setRow(PickTable& picks, std::size_t row, float distance, float forward, float reverse) {
    picks.rows[row].distance = distance;
    picks.rows[row].forwardTime = forward;
    picks.rows[row].reverseTime = reverse;
}

std::string savedBytes(const PickTable& picks) {
    PickFileRig rig("\rPICKS\r");
    rig.state().picks = picks;
    // A failed save does not stop here: the fallback text below then shows up in the caller's
    // comparison.
    EXPECT_TRUE(rig.run(savePickFile).completed);
    return rig.memory.fileBytes("A:PICKS.PTF").value_or("(no file)");
}

TEST(PickTimeFormat, ThreeRowsAreSavedByteForByte) {
    PickTable picks;
    setRow(picks, 1, 0.0f, 5.0f, 30.25f);
    setRow(picks, 2, 10.0f, 12.5f, 22.0f);
    setRow(picks, 3, 20.0f, 0.0f, 14.0f);
    setRow(picks, 4, 99.0f, 99.0f, 99.0f);  // beyond pickCount: not written
    picks.pickCount = 3;
    EXPECT_EQ(savedBytes(picks), "0,5,30.25\r\n10,12.5,22\r\n20,0,14\r\n\x1a");
}

TEST(PickTimeFormat, NoRowsGiveTheEndOfFileByteAlone) {
    PickTable picks;
    setRow(picks, 1, 1.0f, 2.0f, 3.0f);
    picks.pickCount = 0;
    EXPECT_EQ(savedBytes(picks), "\x1a");
}

TEST(PickTimeFormat, NumberTextsHaveNoBlanks) {
    // Seven digits are the limit: 12345678 is rounded to 1.234568E+07, and .00012345, which needs
    // eight decimals, takes an exponent where .0001 does not.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {10.0f, "10"},
        {12.5f, "12.5"},
        {0.5f, ".5"},
        {-3.25f, "-3.25"},
        {0.0001f, ".0001"},
        {0.00012345f, "1.2345E-04"},
        {12345678.0f, "1.234568E+07"},
        {-0.5f, "-.5"},
    };
    for (const auto& c : cases) {
        PickTable picks;
        setRow(picks, 1, c.value, 20.0f, c.value);
        EXPECT_EQ(pickLineText(picks, 1), std::string(c.text) + ",20," + c.text + "\r\n")
            << "value " << c.value;
    }
}

TEST(PickTimeFormat, ValuesComeBackFromASaveAndALoad) {
    PickFileRig rig("\rROUND\r\rround\r");
    setRow(rig.state().picks, 1, -3.25f, 0.5f, 12345678.0f);
    setRow(rig.state().picks, 2, 0.00012345f, 1e20f, -7.0f);
    rig.state().picks.pickCount = 2;
    const PickTable saved = rig.state().picks;
    ASSERT_TRUE(rig.run(savePickFile).completed);
    // Emptied so that what is checked below can come from the file alone.
    rig.state().picks = PickTable{};
    ASSERT_TRUE(rig.run(loadPickFile).completed);
    const PickTable& loaded = rig.state().picks;
    EXPECT_EQ(loaded.pickCount, 2);
    EXPECT_EQ(loaded.rows[1].distance, -3.25f);
    EXPECT_EQ(loaded.rows[1].forwardTime, 0.5f);
    // The file holds 12345680, not the 12345678 that was set, so the text is the measure here.
    EXPECT_EQ(loaded.rows[1].reverseTime, readTypedNumber("1.234568E+07"));
    for (std::size_t row = 1; row <= 2; ++row) {
        EXPECT_EQ(plainNumberText(loaded.rows[row].distance),
                  plainNumberText(saved.rows[row].distance));
        EXPECT_EQ(plainNumberText(loaded.rows[row].forwardTime),
                  plainNumberText(saved.rows[row].forwardTime));
        EXPECT_EQ(plainNumberText(loaded.rows[row].reverseTime),
                  plainNumberText(saved.rows[row].reverseTime));
    }
}

}  // namespace
}  // namespace quentaro::testing
