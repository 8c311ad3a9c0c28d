// Lookups on a survey that both depth methods and the layer assignment need.
#include "depths/depth_survey.h"

#include <algorithm>
#include <cmath>

namespace quentaro {

// The first match wins, and a distance of exactly `samePlace` counts. Test for -1 before using the
// result as an index.
std::ptrdiff_t geophoneAt(const DepthSurvey& survey, double x) {
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g)
        if (std::abs(survey.geophoneX[g] - x) <= samePlace) return static_cast<std::ptrdiff_t>(g);
    return -1;
}

double geophoneSpacingOf(const DepthSurvey& survey) {
    return medianSpacingOf(survey.geophoneX);
}

double medianSpacingOf(const std::vector<double>& sortedX) {
    std::vector<double> gaps;
    for (std::size_t g = 1; g < sortedX.size(); ++g) gaps.push_back(sortedX[g] - sortedX[g - 1]);
    if (gaps.empty()) return 0.0;
    // For an even count this is the upper of the two middle gaps: positions 0, 2, 4, 7, 12 give
    // gaps 2, 2, 3, 5 and the result 3.
    const auto middle = gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2);
    std::nth_element(gaps.begin(), middle, gaps.end());
    return *middle;
}

}  // namespace quentaro
