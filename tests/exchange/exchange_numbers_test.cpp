// Numbers in the exchange formats: times moved from milliseconds to seconds by their digits, and
// texts read as numbers only when the whole text is one.
#include "exchange/exchange_numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quentaro {
namespace {

// Pins the exact texts and values that the number functions exchange with the file formats.
// secondsText takes a float in milliseconds and gives seconds as text; exchangeNumber reads such a
// text back as an optional double. The two are run in a row to show that no time changes on the
// way out and in again. Where a text is no number the optional comes back empty, and fitsFloat is
// the separate test for values a double holds but a float does not.
TEST(ExchangeNumbers, MillisecondsAreWrittenInSecondsFromTheirSevenDigits) {
    const struct {
        float milliseconds;
        const char* seconds;
    } cases[] = {
        {12.5f, "0.0125"},
        {0.5f, "0.0005"},
        {10.0f, "0.01"},
        {1000.0f, "1"},
        {0.0f, "0"},
        {-3.25f, "-0.00325"},
        {1234567.0f, "1234.567"},
        {12.3f, "0.0123"},
        {1.234568e7f, "1.234568E+04"},
        {0.00012345f, "1.2345E-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(secondsText(c.milliseconds), c.seconds) << c.milliseconds;
}

TEST(ExchangeNumbers, SecondsReadBackGiveTheSameMilliseconds) {
    for (float milliseconds : {12.3f, 0.1f, 99.99999f, 7.000001f, 1.234568e7f, 0.00012345f}) {
        // The product is formed in double and narrowed to float once, so the comparison can be
        // exact: 12.3f goes out as "0.0123" and must land on the same float again.
        const auto seconds = exchangeNumber(secondsText(milliseconds));
        ASSERT_TRUE(seconds) << milliseconds;
        EXPECT_EQ(static_cast<float>(*seconds * 1000.0), milliseconds);
    }
}

TEST(ExchangeNumbers, PositionsGetAZeroBeforeTheirPoint) {
    EXPECT_EQ(exchangeNumberText(0.5f), "0.5");
    EXPECT_EQ(exchangeNumberText(-0.25f), "-0.25");
    EXPECT_EQ(exchangeNumberText(115.0f), "115");
}

TEST(ExchangeNumbers, OnlyAWholeNumberTextIsANumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},
        {"+4", 4.0},
        {"-0.5", -0.5},
        {"1e-3", 1e-3},
        {".5", 0.5},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"+-1", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(exchangeNumber(c.text), c.value) << c.text;
    // A NaN never equals itself, so it cannot stand in the table above. Both "nan" and "inf" count
    // as numbers here; a caller that needs a finite value has to test for it.
    EXPECT_TRUE(std::isnan(*exchangeNumber("nan")));
    EXPECT_TRUE(std::isinf(*exchangeNumber("inf")));
    // 1e39 is an ordinary double but lies past the largest float, about 3.4e38; 1e999 in the table
    // is too large even for a double and reads as no number.
    EXPECT_FALSE(fitsFloat(1e39));
    EXPECT_TRUE(fitsFloat(-3.0e38));
}

}  // namespace
}  // namespace quentaro
