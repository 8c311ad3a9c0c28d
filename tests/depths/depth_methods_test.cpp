// The depth methods against answers known without them: plane layers whose depths are the
// planes' own, picks made by the delay-time equation itself over an undulating refractor, and
// the textbook depth of a delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "depths/delay_depths.h"
#include "depths/delay_times.h"
#include "depths/depth_section.h"
#include "depths/model_arrivals.h"
#include "depths/pick_layers.h"
#include "depths/pick_residuals.h"
#include "depths/survey_building.h"
#include "evaluation/first_arrivals.h"
#include "evaluation/model_evaluation.h"
#include "support/synthetic_picks.h"

namespace quentaro {
namespace {

struct PlaneCase {
    const char* name;
    std::int16_t layers;
    Geometry geometry;
    double tolerance;  // relative
    bool firstArrivals = true;
    bool thinMiddle = false;  // layer 2 thin under a fast layer 3: refractor 1 is first nowhere
                              // from both shots
};

// Two shots see both refractors of three layers from both ends only in later arrivals: each
// head wave is picked wherever it comes before the direct wave, as a user picking the
// branches on a record would.
DepthSurvey laterArrivalSurvey(const LayerModel& model) {
    DepthSurvey survey;
    survey.shotX = {0.0, static_cast<double>(model.spreadLength)};
    for (int g = 0; g < 24; ++g) {
        const auto x = static_cast<float>(10 * g);
        survey.geophoneX.push_back(static_cast<double>(x));
        survey.geophoneElevation.push_back(0.0);
        for (End end : bothEnds)
            for (std::int16_t layer = 2; layer <= model.layerCount; ++layer) {
                const float t = lineTime(model, layer, end, x);
                if (t < lineTime(model, 1, end, x))
                    survey.picks.push_back({end == endA ? 0u : 1u, static_cast<std::size_t>(g),
                                            static_cast<double>(t), layer});
            }
    }
    return survey;
}

ModelParameters planeModel(std::int16_t layers, bool thinMiddle = false) {
    ModelParameters p;
    setGeophoneCount(p, 24.0f);
    p.geophoneSpacing = 10.0f;
    p.layerVelocity[1] = 0.5f;
    p.layerVelocity[2] = 1.6f;
    p.layerThickness[1] = {8.0f, 11.0f};
    if (layers == 3) {
        p.layerVelocity[3] = 4.5f;
        p.layerThickness[2] = thinMiddle ? std::array{20.0f, 16.0f} : std::array{22.0f, 17.0f};
        if (thinMiddle) p.layerVelocity[3] = 2.6f;
    }
    return p;
}

// The plane through the summed thicknesses at both ends, written out here.
double planeDepth(const ModelParameters& p, std::int16_t base, double x) {
    const double length = 230.0;
    double depth = 0.0;
    for (std::size_t m = 1; m <= static_cast<std::size_t>(base); ++m) {
        const double a = static_cast<double>(p.layerThickness[m][endA]);
        const double b = static_cast<double>(p.layerThickness[m][endB]);
        depth += a + (b - a) * x / length;
    }
    return depth;
}

TEST(DepthMethods, PlaneLayersFromTwoShotsGiveThePlanesDepths) {
    const PlaneCase cases[] = {
        {"two layers, classic", 2, Geometry::classic, 0.01},
        {"two layers, exact", 2, Geometry::exact, 0.01},
        {"three layers, classic", 3, Geometry::classic, 0.03, false},
        {"three layers, exact", 3, Geometry::exact, 0.03, false},
        // First arrivals alone: each refractor seen from both shots at too few geophones, so
        // each geophone's delay is one shot's pick less the model's delay at that shot.
        {"three layers, first arrivals, classic", 3, Geometry::classic, 0.03},
        {"three layers, first arrivals, exact", 3, Geometry::exact, 0.03},
        {"three layers, thin middle layer, first arrivals", 3, Geometry::classic, 0.05, true, true},
    };
    for (const PlaneCase& c : cases) {
        const ModelParameters p = planeModel(c.layers, c.thinMiddle);
        const LayerModel model = evaluateModel(p, c.geometry);
        DepthSurvey survey = laterArrivalSurvey(model);
        if (c.firstArrivals) {
            survey = pairSurvey(testing::picksOfModel(p, c.geometry),
                                static_cast<double>(model.spreadLength));
            assignLayers(survey, pairArrivals(model, 0.0), 10.0);
        }
        const DepthSection section = depthSectionOf(survey, c.layers, modelPrior(p, model, 0.0));
        ASSERT_EQ(section.refractors.size(), static_cast<std::size_t>(c.layers - 1)) << c.name;
        for (std::size_t k = 0; k < section.refractors.size(); ++k) {
            const SectionRefractor& r = section.refractors[k];
            EXPECT_FALSE(r.depths.undetermined)
                << c.name << ": " << r.depths.undetermined.value_or("");
            if (c.thinMiddle && k == 0) {
                EXPECT_EQ(r.delays.method, "one-sided delay times") << c.name;
            }
            std::size_t compared = 0;
            for (std::size_t g = 0; g < survey.geophoneX.size(); ++g) {
                if (!r.depths.depth[g]) continue;
                const double expected =
                    planeDepth(p, static_cast<std::int16_t>(k + 1), survey.geophoneX[g]);
                EXPECT_NEAR(*r.depths.depth[g], expected, c.tolerance * expected)
                    << c.name << ", refractor " << k + 1 << " at x = " << survey.geophoneX[g];
                ++compared;
            }
            EXPECT_GE(compared, 3u) << c.name << ", refractor " << k + 1;
            // The minus times give V / cos of the dip between the refractor and the surface.
            const double velocity = static_cast<double>(p.layerVelocity[k + 2]);
            EXPECT_NEAR(r.delays.velocity, velocity, 0.05 * velocity) << c.name;
        }
    }
}

// Delays along the line that bend over a few hundred metres.
double trueDelay(double x) {
    return 12.0 + 3.0 * std::sin(2.0 * std::numbers::pi * x / 130.0) + 0.01 * x;
}

struct TieCase {
    const char* name;
    std::vector<double> shots;
};

// Picks t = a_shot + a_geophone + d / V, the shot's delay by the tie the solve assumes.
DepthSurvey delayTimeSurvey(const std::vector<double>& shots, double velocity) {
    DepthSurvey survey;
    for (int g = 0; g < 24; ++g) {
        survey.geophoneX.push_back(10.0 * g);
        survey.geophoneElevation.push_back(0.0);
    }
    survey.shotX = shots;
    const double first = survey.geophoneX.front();
    const double last = survey.geophoneX.back();
    for (std::size_t s = 0; s < shots.size(); ++s) {
        const double x = shots[s];
        const double shotDelay = x < first  ? trueDelay(first)
                                 : x > last ? trueDelay(last)
                                            : trueDelay(x);
        for (std::size_t g = 0; g < survey.geophoneX.size(); ++g) {
            const double d = std::abs(survey.geophoneX[g] - x);
            if (d < 1.0) continue;
            survey.picks.push_back(
                {s, g, shotDelay + trueDelay(survey.geophoneX[g]) + d / velocity, 2});
        }
    }
    return survey;
}

TEST(DepthMethods, DelayTimesRecoverABendingRefractorUnderEachTie) {
    // Shots at geophones; between geophones (their delay interpolated, exact for the picks
    // only where the line is straight between neighbours, so they stand at mid-points of a
    // gently bending part too); and all beyond the ends.
    const TieCase cases[] = {
        {"shots at geophones", {0.0, 60.0, 110.0, 170.0, 230.0}},
        {"shots beyond the ends", {-30.0, -15.0, -5.0, 245.0, 260.0}},
    };
    const double velocity = 2.2;
    for (const TieCase& c : cases) {
        const DepthSurvey survey = delayTimeSurvey(c.shots, velocity);
        const RefractorDelays delays = delayTimeDelays(survey, 2);
        EXPECT_NEAR(delays.velocity, velocity, 0.001 * velocity) << c.name;
        for (std::size_t g = 0; g < survey.geophoneX.size(); ++g) {
            ASSERT_TRUE(delays.delay[g]) << c.name;
            EXPECT_NEAR(*delays.delay[g], trueDelay(survey.geophoneX[g]), 0.01)
                << c.name << " at x = " << survey.geophoneX[g];
        }
    }
}

TEST(DepthMethods, ShotsBetweenGeophonesTakeTheInterpolatedDelay) {
    // The picks give the shots the delay interpolated between their neighbours, as the tie
    // assumes; the geophones' delays are then fixed exactly.
    DepthSurvey survey = delayTimeSurvey({}, 2.2);
    survey.shotX = {-20.0, 55.0, 115.0, 175.0, 250.0};
    survey.picks.clear();
    for (std::size_t s = 0; s < survey.shotX.size(); ++s) {
        const double x = survey.shotX[s];
        const double left = std::floor(x / 10.0) * 10.0;
        const double w = (left + 10.0 - x) / 10.0;
        // The end shots are free: their delay may be anything.
        const double shotDelay =
            x < 0.0 || x > 230.0 ? 7.5 : w * trueDelay(left) + (1 - w) * trueDelay(left + 10.0);
        for (std::size_t g = 0; g < survey.geophoneX.size(); ++g) {
            const double d = std::abs(survey.geophoneX[g] - x);
            survey.picks.push_back({s, g, shotDelay + trueDelay(survey.geophoneX[g]) + d / 2.2, 2});
        }
    }
    const RefractorDelays delays = delayTimeDelays(survey, 2);
    EXPECT_NEAR(delays.velocity, 2.2, 0.0022);
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g)
        EXPECT_NEAR(*delays.delay[g], trueDelay(survey.geophoneX[g]), 0.01) << survey.geophoneX[g];
}

TEST(DepthMethods, OneWildPickDoesNotPullTheDelays) {
    DepthSurvey survey = delayTimeSurvey({0.0, 60.0, 110.0, 170.0, 230.0}, 2.2);
    survey.picks[40].time += 25.0;
    const RefractorDelays delays = delayTimeDelays(survey, 2);
    EXPECT_NEAR(delays.velocity, 2.2, 0.01 * 2.2);
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g)
        EXPECT_NEAR(*delays.delay[g], trueDelay(survey.geophoneX[g]), 0.1) << survey.geophoneX[g];
}

struct OutlierCase {
    const char* name;
    std::vector<double> offsets;  // ms added to the picks of the shots at 170 and 230
    bool determined;
    const char* note;
};

TEST(DepthMethods, AGeophoneWhosePicksAreAllOutliersHasNoDepthAndSaysWhy) {
    // The geophone at 60 carries a shot, whose picks fix its delay through the tie; its own
    // picks from other shots are then checked against that delay, and wild ones weigh nothing.
    const OutlierCase cases[] = {
        {"its only pick wild", {25.0}, false, "its only pick is an outlier, residual 25.0 ms"},
        {"both picks wild",
         {25.0, 30.0},
         false,
         "its 2 picks are all outliers, the largest residual 30.0 ms"},
        {"one of two wild",
         {25.0, 0.0},
         true,
         "rests on one pick (1 outlier left out, residual 25.0 ms)"},
    };
    constexpr std::size_t at60 = 6;
    for (const OutlierCase& c : cases) {
        DepthSurvey survey = delayTimeSurvey({0.0, 60.0, 110.0, 170.0, 230.0}, 2.2);
        std::vector<SurveyPick> kept;
        for (SurveyPick pick : survey.picks) {
            if (pick.geophone == at60) {
                const std::size_t k = pick.shot == 3 ? 0 : pick.shot == 4 ? 1 : c.offsets.size();
                if (k >= c.offsets.size()) continue;
                pick.time += c.offsets[k];
            }
            kept.push_back(pick);
        }
        survey.picks = kept;
        const RefractorDelays delays = delayTimeDelays(survey, 2);
        EXPECT_EQ(delays.note[at60], c.note) << c.name;
        ASSERT_EQ(delays.delay[at60].has_value(), c.determined) << c.name;
        const std::optional<double> solved =
            c.determined ? delays.delay[at60] : delays.outlierDelay[at60];
        ASSERT_TRUE(solved) << c.name;
        EXPECT_NEAR(*solved, trueDelay(60.0), 0.01) << c.name;
        const std::vector<RefractorDepths> depths = depthsOf({delays}, 0.5);
        EXPECT_EQ(depths[0].depth[at60].has_value(), c.determined) << c.name;
        if (!c.determined) {
            EXPECT_EQ(depths[0].reason[at60], c.note) << c.name;
        }
        // The table of residuals still lists the wild picks, each off by what was added.
        std::vector<double> wild;
        for (const DelayTimeResidual& pick : residualsOf(survey, delays).picks)
            if (pick.geophone == at60) wild.push_back(pick.time - pick.computed);
        ASSERT_EQ(wild.size(), c.offsets.size()) << c.name;
        for (std::size_t k = 0; k < wild.size(); ++k)
            EXPECT_NEAR(wild[k], c.offsets[k], 0.05) << c.name;
        for (std::size_t g = 0; g < survey.geophoneX.size(); ++g)
            if (g != at60) {
                EXPECT_NEAR(*delays.delay[g], trueDelay(survey.geophoneX[g]), 0.01) << c.name;
            }
    }
}

// A refractor's delays at a few geophones, as either method leaves them.
RefractorDelays refractorAt(std::int16_t layer, double velocity, std::vector<double> delays) {
    RefractorDelays r;
    r.layer = layer;
    r.method = "plus-minus";
    r.velocity = velocity;
    for (double delay : delays) r.delay.push_back(delay);
    r.delayError.assign(delays.size(), 0.0);
    r.picks.assign(delays.size(), 2);
    r.note.assign(delays.size(), "");
    return r;
}

TEST(DepthMethods, DelaysBecomeDepthsByTheTextbookFormulaAndStripping) {
    // One geophone: 6 m of 0.4 over 14 m of 1.2 over 3.0 (units per ms).
    const double v1 = 0.4, v2 = 1.2, v3 = 3.0, h1 = 6.0, h2 = 14.0;
    const RefractorDelays first =
        refractorAt(2, v2, {h1 * std::sqrt(v2 * v2 - v1 * v1) / (v1 * v2)});
    // The delay of the deeper refractor: the vertical time of each layer less its share along
    // the refractor, h cos(i) / V for each, written by the angles.
    const double cos13 = std::cos(std::asin(v1 / v3));
    const double cos23 = std::cos(std::asin(v2 / v3));
    const RefractorDelays second = refractorAt(3, v3, {h1 * cos13 / v1 + h2 * cos23 / v2});
    const auto depths = depthsOf({first, second}, v1);
    EXPECT_NEAR(*depths[0].depth[0], h1, 1e-9);
    EXPECT_NEAR(*depths[1].depth[0], h1 + h2, 1e-9);
}

TEST(DepthMethods, ADepthThatCannotBeIsNotDeterminedWithItsReason) {
    // Geophone 0: both plain. Geophone 1: refractor 1 above the surface (a negative delay), so
    // refractor 2 has no depth either. Geophone 2: refractor 2 above refractor 1 (its delay
    // smaller than refractor 1's layers alone would give).
    const double v1 = 0.5, v2 = 1.5, v3 = 4.0;
    const double per12 = std::sqrt(1 / (v1 * v1) - 1 / (v2 * v2));
    const double per13 = std::sqrt(1 / (v1 * v1) - 1 / (v3 * v3));
    const double per23 = std::sqrt(1 / (v2 * v2) - 1 / (v3 * v3));
    const RefractorDelays first = refractorAt(2, v2, {4.0 * per12, -0.4 * per12, 5.0 * per12});
    const RefractorDelays second =
        refractorAt(3, v3, {4.0 * per13 + 6.0 * per23, 1.0, 5.0 * per13 - 0.5 * per23});
    const auto depths = depthsOf({first, second}, v1);
    EXPECT_NEAR(*depths[0].depth[0], 4.0, 1e-9);
    EXPECT_NEAR(*depths[1].depth[0], 10.0, 1e-9);
    EXPECT_FALSE(depths[0].depth[1]);
    EXPECT_EQ(depths[0].reason[1], "it would stand 0.4 above the surface");
    EXPECT_FALSE(depths[1].depth[1]);
    EXPECT_EQ(depths[1].reason[1], "refractor 1 has no depth here");
    EXPECT_NEAR(*depths[0].depth[2], 5.0, 1e-9);
    EXPECT_FALSE(depths[1].depth[2]);
    EXPECT_EQ(depths[1].reason[2], "it would stand at 4.5, above refractor 1 at 5");
}

TEST(DepthMethods, ARefractorThatCannotBeDeterminedLeavesTheOnesAbove) {
    // A refractor slower than the layer over it gives no real depth: it and the ones below it
    // are named with the reason, the one above it stands.
    const RefractorDelays first = refractorAt(2, 1.2, {1.0});
    const RefractorDelays second = refractorAt(3, 1.0, {2.0});
    const RefractorDelays third = refractorAt(4, 3.0, {3.0});
    const auto depths = depthsOf({first, second, third}, 0.5);
    EXPECT_TRUE(depths[0].depth[0]);
    EXPECT_FALSE(depths[0].undetermined);
    ASSERT_TRUE(depths[1].undetermined);
    EXPECT_EQ(*depths[1].undetermined,
              "its velocity 1 is not above the velocity 1.2 of layer 2, so it gives no real depth");
    EXPECT_FALSE(depths[1].depth[0]);
    ASSERT_TRUE(depths[2].undetermined);
    EXPECT_EQ(*depths[2].undetermined, "refractor 2 above it is not determined");
    // Picked at two geophones only, a refractor of the delay-time method is refused in words.
    DepthSurvey few = delayTimeSurvey({0.0, 100.0, 230.0}, 2.0);
    std::erase_if(few.picks, [](const SurveyPick& p) { return p.geophone > 1; });
    try {
        delayTimeDelays(few, 2);
        FAIL() << "two geophones were taken";
    } catch (const DepthsRefused& refused) {
        EXPECT_STREQ(refused.what(),
                     "refractor 1 is picked at 2 geophones; the delay-time method needs 3");
    }
}

TEST(DepthMethods, ARefractorItsPicksDoNotFixLeavesTheOneAboveStanding) {
    // Refractor 1 picked everywhere; refractor 2 at two geophones only, so its delays are not
    // fixed: the section keeps refractor 1 and names refractor 2 with the reason.
    DepthSurvey survey = delayTimeSurvey({0.0, 60.0, 110.0, 170.0, 230.0}, 2.2);
    const std::size_t ownPicks = survey.picks.size();
    for (std::size_t i = 0; i < ownPicks; ++i)
        if (survey.picks[i].geophone >= 22) {
            SurveyPick deeper = survey.picks[i];
            deeper.layer = 3;
            deeper.time += 3.0;
            survey.picks.push_back(deeper);
        }
    LayerPrior prior{{0.5, 2.2, 4.0}, [](std::int16_t, double) { return 0.0; }, {}};
    const DepthSection section = depthSectionOf(survey, 3, prior);
    ASSERT_EQ(section.refractors.size(), 2u);
    EXPECT_FALSE(section.refractors[0].depths.undetermined);
    EXPECT_TRUE(section.refractors[0].depths.depth[5]);
    ASSERT_TRUE(section.refractors[1].depths.undetermined);
    EXPECT_EQ(*section.refractors[1].depths.undetermined,
              "refractor 2 is picked at 2 geophones; the delay-time method needs 3");
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g)
        EXPECT_FALSE(section.refractors[1].depths.depth[g]) << g;
}

// Three layers under a line of many shots, both interfaces bending and the surface with relief
// in its elevations: every pick the first arrival of the direct wave and the two head waves,
// each head wave t = a_shot + a_geophone + d / V with the delays of the true thicknesses.
TEST(DepthMethods, ThreeLayersUnderManyShotsGiveBothBendingRefractors) {
    const double v1 = 0.6, v2 = 1.8, v3 = 4.0;
    const auto h1 = [](double x) { return 6.0 + 1.5 * std::sin(x / 30.0); };
    const auto h2 = [](double x) { return 14.0 + 4.0 * std::cos(x / 45.0); };
    const auto per = [](double upper, double lower) {
        return std::sqrt(1.0 / (upper * upper) - 1.0 / (lower * lower));
    };
    const auto delay2 = [&](double x) { return h1(x) * per(v1, v2); };
    const auto delay3 = [&](double x) { return h1(x) * per(v1, v3) + h2(x) * per(v2, v3); };
    DepthSurvey survey;
    for (int g = 0; g < 60; ++g) {
        survey.geophoneX.push_back(4.0 * g);
        survey.geophoneElevation.push_back(300.0 + 5.0 * std::sin(g / 9.0));
    }
    for (int s = 0; s < 13; ++s) survey.shotX.push_back(-20.0 + 23.0 * s);
    // A shot beyond an end has that end's delay, as the tie of the solve takes it.
    for (std::size_t s = 0; s < survey.shotX.size(); ++s)
        for (std::size_t g = 0; g < survey.geophoneX.size(); ++g) {
            const double xs = std::clamp(survey.shotX[s], 0.0, 236.0);
            const double d = std::abs(survey.geophoneX[g] - survey.shotX[s]);
            const double times[] = {d / v1, delay2(xs) + delay2(survey.geophoneX[g]) + d / v2,
                                    delay3(xs) + delay3(survey.geophoneX[g]) + d / v3};
            const auto first = std::min_element(std::begin(times), std::end(times));
            if (d > 1.0)
                survey.picks.push_back({s, g, *first, std::int16_t(first - std::begin(times) + 1)});
        }
    LayerPrior prior{{v1, v2, v3}, [](std::int16_t, double) { return 0.0; }, {}};
    const DepthSection section = depthSectionOf(survey, 3, prior);
    ASSERT_EQ(section.refractors.size(), 2u);
    EXPECT_NEAR(section.refractors[0].delays.velocity, v2, 0.01 * v2);
    EXPECT_NEAR(section.refractors[1].delays.velocity, v3, 0.01 * v3);
    std::size_t compared[2] = {0, 0};
    for (std::size_t g = 0; g < survey.geophoneX.size(); ++g) {
        const double x = survey.geophoneX[g];
        const double truth[] = {h1(x), h1(x) + h2(x)};
        for (std::size_t k = 0; k < 2; ++k) {
            const auto& depth = section.refractors[k].depths.depth[g];
            if (!depth) continue;
            EXPECT_NEAR(*depth, truth[k], 0.02 * truth[k]) << "refractor " << k + 1 << " at " << x;
            ++compared[k];
        }
    }
    EXPECT_GE(compared[0], 30u);
    EXPECT_GE(compared[1], 40u);
}

TEST(DepthMethods, PicksNearACrossoverCountForNeitherLayer) {
    // Direct wave up to x = 55 from the shot at 0, head wave beyond; geophones 10 apart.
    DepthSurvey survey = delayTimeSurvey({0.0, 230.0}, 2.0);
    const ArrivalLayer arrival = [](std::size_t shot, double x) {
        const double d = shot == 0 ? x : 230.0 - x;
        return std::int16_t(d < 55.0 ? 1 : 2);
    };
    assignLayers(survey, arrival, 10.0);
    for (const SurveyPick& pick : survey.picks) {
        const double d = pick.shot == 0 ? survey.geophoneX[pick.geophone]
                                        : 230.0 - survey.geophoneX[pick.geophone];
        const std::int16_t expected = d <= 45.0 ? 1 : d >= 65.0 ? 2 : 0;
        EXPECT_EQ(pick.layer, expected) << "shot " << pick.shot << " at distance " << d;
    }
    applyBranches(survey, {{230.0, 0.0, 100.0, 0}});
    for (const SurveyPick& pick : survey.picks)
        if (pick.shot == 1 && survey.geophoneX[pick.geophone] <= 100.0) {
            EXPECT_EQ(pick.layer, 0);
        }
    EXPECT_THROW(applyBranches(survey, {{40.0, 0.0, 100.0, 2}}), DepthsRefused);
}

}  // namespace
}  // namespace quentaro
