// Reading, writing and comparing golden files line by line; a long run of changed lines is
// cut short after a few, with the count of the rest.
#include "support/golden_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace quentaro::testing {
namespace {

// With 11 differing lines, 8 are printed in full and the report ends with "and 3 more lines".
constexpr std::size_t reportedLines = 8;

// The ".." is folded away textually, without looking at the disk, so messages show a short path
// and symbolic links are not resolved.
std::filesystem::path goldenPath(const std::string& name) {
    const std::filesystem::path tests = std::filesystem::path(QUENTARO_TEST_DATA) / "..";
    return (tests / "golden" / (name + ".txt")).lexically_normal();
}

bool updating() {
    const char* update = std::getenv("QUENTARO_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

// getline drops the newline and a final one adds no line: "a\nb\n" and "a\nb" both give two lines
// and compare equal. A '\r' stays part of its line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string differences(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual, const GoldenLineLabel& labelOf) {
    std::string report;
    std::size_t differing = 0;
    // Running to the longer length reports surplus lines on either side, with "<missing>" for the
    // side that has ended.
    const std::size_t count = std::max(expected.size(), actual.size());
    for (std::size_t at = 0; at < count; ++at) {
        const std::string wanted = at < expected.size() ? expected[at] : "<missing>";
        const std::string got = at < actual.size() ? actual[at] : "<missing>";
        if (wanted == got) continue;
        // Counting goes on past the limit, because the closing line needs the total.
        if (++differing > reportedLines) continue;
        report += labelOf(at) + ":\n  expected: " + wanted + "\n  actual:   " + got + "\n";
    }
    if (differing > reportedLines)
        report += "and " + std::to_string(differing - reportedLines) + " more lines\n";
    return report;
}

}  // namespace

void expectMatchesGolden(const std::string& name, const std::string& actual,
                         const GoldenLineLabel& labelOf) {
    const std::filesystem::path path = goldenPath(name);
    // Updating replaces the comparison: the test then fails only if the write does.
    if (updating()) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << actual;
        EXPECT_TRUE(file.good()) << "cannot write " << path;
        return;
    }
    // Binary mode, as in writing, keeps line ends untranslated.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "no golden file " << path << "; run with QUENTARO_UPDATE_GOLDEN=1";
        return;
    }
    std::ostringstream expected;
    // An empty file sets the failbit of `expected`, but str() still returns empty text, so each
    // line of `actual` is reported as differing.
    expected << file.rdbuf();
    const std::string report = differences(linesOf(expected.str()), linesOf(actual), labelOf);
    if (!report.empty())
        ADD_FAILURE() << name << " differs from " << path
                      << " (QUENTARO_UPDATE_GOLDEN=1 rewrites it)\n"
                      << report;
}

}  // namespace quentaro::testing
