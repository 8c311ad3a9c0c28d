// The golden screen file's content; the colour legend is a table, so a new colour pair needs one
// row here and a rewrite of the files that show it.
#include "support/screen_golden.h"

#include <array>
#include <string_view>

#include "render/screen_text.h"
#include "support/golden_file.h"

namespace quentaro::testing {
namespace {

struct ColourLetter {
    Colours colours;
    char letter;
};

constexpr std::array<ColourLetter, 4> colourLetters{{
    {normalColours, 'n'},
    {reverseColours, 'r'},
    {bannerColours, 'y'},
    {blinkingPromptColours, 'b'},
}};

constexpr std::string_view legendLine =
    "colours: n = 7 on 0, r = 0 on 7, y = 14 on 4, b = 30 on 4, ? = any other pair";

char letterOf(Colours colours) {
    for (const ColourLetter& entry : colourLetters)
        if (entry.colours == colours) return entry.letter;
    return '?';
}

// The label a line of the file has in a failure message.
std::string lineLabel(std::size_t index) {
    if (index == 0) return "legend";
    if (index <= static_cast<std::size_t>(screenRows)) return "text row " + std::to_string(index);
    return "colour row " + std::to_string(index - screenRows);
}

}  // namespace

std::string goldenScreenText(const Console& console) {
    std::string text(legendLine);
    text += "\n" + screenAsText(console);
    for (std::int16_t row = 1; row <= screenRows; ++row) {
        for (std::int16_t column = 1; column <= screenColumns; ++column)
            text.push_back(letterOf(console.text().cell(row, column).colours));
        text.push_back('\n');
    }
    return text;
}

void expectScreenMatchesGolden(const Console& console, const std::string& name) {
    expectMatchesGolden(name, goldenScreenText(console), lineLabel);
}

std::string graphicsPictureText(const GraphicsScreen& screen) {
    std::string text;
    for (int y = 0; y < graphicsHeight; ++y) {
        for (int x = 0; x < graphicsWidth; ++x) text.push_back(screen.pixel(x, y) != 0 ? '#' : '.');
        text.push_back('\n');
    }
    return text;
}

}  // namespace quentaro::testing
