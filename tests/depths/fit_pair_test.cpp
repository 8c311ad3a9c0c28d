// The pair a fit of many shots takes: the outermost shots and at most 24 geophones between them,
// one in every few along the line.
#include "depths/fit_pair.h"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

// Geophones every 5 m from 0 on, each picked from every shot at 1 ms per metre of offset.
DepthSurvey surveyOf(std::size_t geophones, const std::vector<double>& shots) {
    DepthSurvey survey;
    for (std::size_t g = 0; g < geophones; ++g) survey.geophoneX.push_back(5.0 * double(g));
    survey.shotX = shots;
    for (std::size_t s = 0; s < shots.size(); ++s)
        for (std::size_t g = 0; g < geophones; ++g)
            survey.picks.push_back({s, g, std::abs(survey.geophoneX[g] - shots[s]), 0});
    return survey;
}

TEST(FitPair, TheOutermostShotsAndEveryFewGeophonesBetweenThem) {
    const struct {
        std::size_t geophones;
        std::vector<double> shots;
        double origin, reverse;
        std::size_t rows, step;
    } cases[] = {
        {24, {-5.0, 60.0, 120.0}, -5.0, 120.0, 24, 1},
        {60, {-10.0, -5.0, 150.0, 300.0}, -5.0, 300.0, 20, 3},
        {25, {-5.0, 125.0}, -5.0, 125.0, 13, 2},
    };
    for (const auto& c : cases) {
        const FitPair pair = fitPairOf(surveyOf(c.geophones, c.shots));
        EXPECT_EQ(pair.origin, c.origin);
        EXPECT_EQ(pair.reverseX, c.reverse);
        EXPECT_EQ(pair.rows.size(), c.rows) << c.geophones;
        EXPECT_EQ(pair.step, c.step) << c.geophones;
        EXPECT_EQ(pair.shotDistance, static_cast<float>(c.reverse - c.origin));
        for (std::size_t row = 0; row < pair.rows.size(); ++row) {
            const double x = 5.0 * double(row * c.step);
            EXPECT_EQ(pair.rows[row].distance, static_cast<float>(x - c.origin));
            EXPECT_EQ(pair.rows[row].forwardTime, static_cast<float>(x - c.origin));
            EXPECT_EQ(pair.rows[row].reverseTime, static_cast<float>(c.reverse - x));
        }
    }
}

TEST(FitPair, ShotsThatDoNotStandApartGiveNoPair) {
    EXPECT_THROW(fitPairOf(surveyOf(24, {60.0})), DepthsRefused);
    EXPECT_EQ(fitPairText(fitPairOf(surveyOf(60, {-5.0, 300.0}))),
              "the layers are fitted to the shots at x = -5 and 300 (the outermost, at or beyond "
              "the ends of the geophones) with 20 of their 60 geophones, from x = 0 to 285, one "
              "in 3 (a fit takes at most 24)");
}

}  // namespace
}  // namespace quentaro
