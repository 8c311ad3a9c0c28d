// Writing, reading and comparing golden screen files; the colour legend is a table, so a new
// colour pair needs one row here and a rewrite of the files that show it.
#include "support/screen_golden.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "render/screen_text.h"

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

std::filesystem::path goldenPath(const std::string& name) {
    const std::filesystem::path tests = std::filesystem::path(QUENTARO_TEST_DATA) / "..";
    return (tests / "golden" / (name + ".txt")).lexically_normal();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The label a line of the file has in a failure message.
std::string lineLabel(std::size_t index) {
    if (index == 0) return "legend";
    if (index <= static_cast<std::size_t>(screenRows)) return "text row " + std::to_string(index);
    return "colour row " + std::to_string(index - screenRows);
}

std::string differences(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual) {
    std::string report;
    const std::size_t count = std::max(expected.size(), actual.size());
    for (std::size_t at = 0; at < count; ++at) {
        const std::string wanted = at < expected.size() ? expected[at] : "<missing>";
        const std::string got = at < actual.size() ? actual[at] : "<missing>";
        if (wanted == got) continue;
        report += lineLabel(at) + ":\n  expected: " + wanted + "\n  actual:   " + got + "\n";
    }
    return report;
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
    const std::filesystem::path path = goldenPath(name);
    const std::string actual = goldenScreenText(console);
    const char* update = std::getenv("QUENTARO_UPDATE_GOLDEN");
    if (update != nullptr && std::string_view(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "no golden screen " << path << "; run with QUENTARO_UPDATE_GOLDEN=1";
        return;
    }
    std::ostringstream expected;
    expected << file.rdbuf();
    const std::string report = differences(linesOf(expected.str()), linesOf(actual));
    if (!report.empty())
        ADD_FAILURE() << "screen differs from " << path
                      << " (QUENTARO_UPDATE_GOLDEN=1 rewrites it)\n"
                      << report;
}

}  // namespace quentaro::testing
