// The terminal's size against the screen, and the message shown while it is too small.
#include "term/screen_size.h"

#include <gtest/gtest.h>

#include <string>

namespace quentaro {
namespace {

// Checks the size test on both sides of its 80 x 25 limit, then the message for terminals below
// it. Every line of that message must fit the terminal it is about; where there is room, the
// joined lines must name the needed and the actual size. A terminal without rows or columns gets
// no message at all.
TEST(ScreenSize, TheScreenNeedsEightyColumnsAndTwentyFiveLines) {
    // One line or one column short is enough to fail, whatever the other number is.
    const struct {
        int lines, columns;
        bool holds;
    } cases[] = {{25, 80, true},  {24, 80, false}, {25, 79, false},
                 {60, 200, true}, {20, 60, false}, {0, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(terminalHoldsScreen(c.lines, c.columns), c.holds)
            << c.columns << " x " << c.lines;
}

// Puts one space between lines, so a phrase wrapped over two of them is still found in one piece.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

TEST(ScreenSize, TheMessageNamesBothSizesAndFitsTheTerminal) {
    const struct {
        int lines, columns;
        bool whole;  // room for the whole message
    } sizes[] = {{20, 60, true}, {24, 80, true}, {25, 40, true},
                 {10, 20, true}, {3, 12, false}, {1, 79, false}};
    for (const auto& size : sizes) {
        const std::vector<std::string> message = tooSmallMessage(size.lines, size.columns);
        const std::string where = std::to_string(size.columns) + " x " + std::to_string(size.lines);
        ASSERT_FALSE(message.empty()) << where;
        EXPECT_LE(message.size(), static_cast<std::size_t>(size.lines)) << where;
        for (const std::string& line : message)
            EXPECT_LE(line.size(), static_cast<std::size_t>(size.columns)) << where;
        // The tightest sizes, such as 3 lines of 12 characters, must still give something that
        // fits, but its wording is left open.
        if (!size.whole) continue;
        const std::string text = joined(message);
        EXPECT_NE(text.find("80 x 25"), std::string::npos) << text;
        EXPECT_NE(text.find("this one is " + where), std::string::npos) << text;
    }
}

TEST(ScreenSize, NoMessageWithoutRoomForIt) {
    EXPECT_TRUE(tooSmallMessage(0, 80).empty());
    EXPECT_TRUE(tooSmallMessage(25, 0).empty());
}

}  // namespace
}  // namespace quentaro
