// The yes/no question asks again, in place, until it gets y, Y, n or N.
#include "dialog/questions.h"

#include <array>
#include <string>

namespace quentaro {

// Asks one-key questions and paints the title rows, both through the caller's console. Each print
// is preceded by its own cursor placement, so neither function depends on where the cursor was
// left.
Answer askYesNo(Console& console, std::int16_t row, std::int16_t column,
                std::string_view question) {
    for (;;) {
        console.setCursor(row, column);
        console.printText(question, LineEnd::yes);
        // Column 1 with a 20-character question puts the cursor at column 21, just past the text.
        console.setCursor(row, static_cast<std::int16_t>(column + question.size()));
        const char key = console.readKey();
        if (key == 'y' || key == 'Y') return Answer::yes;
        if (key == 'n' || key == 'N') return Answer::no;
    }
}

namespace {
constexpr std::array<std::string_view, 5> bannerTexts{
    "QUENTARO Seismic Refraction Modelling Program Version 1.0",
    "Direct and head waves, forward and reverse shots, up to four dipping layers",
    "",
    "This program will model dipping seismic refraction layers of increasing velocity",
    "with depth.",
};
}  // namespace

void drawTitleBanner(Console& console) {
    console.setColour(bannerColours);
    for (std::int16_t row = 1; row <= 5; ++row) {
        std::string text(bannerTexts[static_cast<std::size_t>(row - 1)]);
        // Padding to the full screen width overwrites whatever the row held before; a text longer
        // than 80 characters would be cut.
        text.resize(screenColumns, ' ');
        console.setCursor(row, 1);
        console.printText(text, LineEnd::yes);
    }
    console.setColour(normalColours);
}

}  // namespace quentaro
