// The layer model of dipping layers bit for bit against a plain re-evaluation of its formulas,
// one float operation at a time in the order written: a change of operation order, a
// promotion to double or a fused multiply-add shows up as a different bit pattern.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/ray_geometry.h"
#include "model/travel_times.h"
#include "model_test_support.h"

namespace quentaro {
namespace {

using testing::EarthModel;

float arcsineOf(float s) {
    return std::atan(s / std::sqrt(1.0f - s * s));
}

struct Reference {
    float dip1, dip2, dip3;
    float p12, p23, p34, p13, q13, p24, q24, p14, q14;
    float farEnd[5];
    float intercept[5][2];
    float apparentVelocity[5][2];
};

// Written out for up to four layers without loops; layers beyond the model are left at 0.
Reference referenceFor(const EarthModel& earth) {
    const ModelParameters p = testing::parametersOf(earth);
    const auto n = earth.velocities.size();
    const float v1 = p.layerVelocity[1], v2 = p.layerVelocity[2], v3 = p.layerVelocity[3],
                v4 = p.layerVelocity[4];
    const auto& h = p.layerThickness;
    const float length = (p.geophoneCount + (-1.0f)) * p.geophoneSpacing;
    Reference r{};
    r.dip1 = std::atan((h[1][endA] - h[1][endB]) / length);
    r.dip2 = std::atan((h[2][endA] - h[2][endB]) / length);
    r.p12 = arcsineOf(v1 / v2);
    r.p23 = arcsineOf(v2 / v3);
    if (n == 4) {
        r.dip3 = std::atan((h[3][endA] - h[3][endB]) / length);
        r.p34 = arcsineOf(v3 / v4);
        r.p24 = arcsineOf(std::sin(r.p23) * std::sin((r.p34 - r.dip2) + r.dip3));
        r.q24 = arcsineOf(std::sin(r.p23) * std::sin((r.p34 - r.dip3) + r.dip2));
        r.p14 = arcsineOf(std::sin(r.p12) * std::sin((r.p24 - r.dip1) + r.dip2));
        r.q14 = arcsineOf(std::sin(r.p12) * std::sin((r.q24 - r.dip2) + r.dip1));
    }
    r.p13 = arcsineOf(std::sin(r.p12) * std::sin((r.p23 - r.dip1) + r.dip2));
    r.q13 = arcsineOf(std::sin(r.p12) * std::sin((r.p23 - r.dip2) + r.dip1));

    const auto time = [&](std::size_t layer, float x, End e) {
        switch (layer) {
            case 1:
                return x / v1;
            case 2:
                return (std::sin(r.p12 - r.dip1) * x) / v1 +
                       ((h[1][e] * std::cos(r.p12)) * 2.0f) / v1;
            case 3:
                return (std::sin(r.q13 - r.dip1) * x) / v1 +
                       (h[1][e] * (std::cos(r.p13) + std::cos(r.q13))) / v1 +
                       ((h[2][e] * std::cos(r.p23)) * 2.0f) / v2;
            default:
                return (std::sin(r.q14 - r.dip1) * x) / v1 +
                       (h[1][e] * (std::cos(r.p14) + std::cos(r.q14))) / v1 +
                       (h[2][e] * (std::cos(r.p24) + std::cos(r.q24))) / v2 +
                       ((h[3][e] * std::cos(r.p34)) * 2.0f) / v3;
        }
    };
    for (std::size_t layer = 1; layer <= n; ++layer) {
        r.farEnd[layer] = time(layer, length, endA);
        for (End e : bothEnds) {
            r.intercept[layer][e] = time(layer, 0.0f, e);
            r.apparentVelocity[layer][e] = length / (r.farEnd[layer] - r.intercept[layer][e]);
        }
    }
    return r;
}

void expectSameBits(float actual, float expected, const std::string& what) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected))
        << what << ": model " << actual << ", re-evaluated " << expected;
}

// Chosen so that each of these changes at least one bit of the result: the spread length as
// 24 x spacing - spacing, the distance term as sin x (x / V), the delays summed right to left,
// the arcsine by std::asin, the velocity ratio in place of the sine of the critical angle, and
// the two cosines multiplied by the thickness one by one.
const std::vector<EarthModel> dippingCases = {
    {{1.05f, 5.7f, 6.45f}, {{20.25f, 22.0f}, {22.0f, 3.75f}}, 6.9f, 24.0f},
    {{4.5f, 4.75f, 5.0f, 7.0f}, {{19.75f, 17.25f}, {22.75f, 6.75f}, {13.0f, 22.5f}}, 1.6f, 24.0f},
};

TEST(LayerModelBits, DippingLayersMatchAPlainReEvaluation) {
    for (const EarthModel& earth : dippingCases) {
        const ModelParameters parameters = testing::parametersOf(earth);
        LayerModel model = testing::layerModelOf(earth);
        computeRayGeometry(parameters, model);
        computeTravelTimes(parameters, model);
        const Reference r = referenceFor(earth);
        const std::string context = testing::describe(earth) + ": ";
        expectSameBits(model.interfaceDip[1], r.dip1, context + "dip 1");
        expectSameBits(model.interfaceDip[2], r.dip2, context + "dip 2");
        expectSameBits(model.descentAngle[1][3], r.p13, context + "descent [1][3]");
        expectSameBits(model.ascentAngle[1][3], r.q13, context + "ascent [1][3]");
        if (model.layerCount == 4) {
            expectSameBits(model.interfaceDip[3], r.dip3, context + "dip 3");
            expectSameBits(model.descentAngle[2][4], r.p24, context + "descent [2][4]");
            expectSameBits(model.ascentAngle[2][4], r.q24, context + "ascent [2][4]");
            expectSameBits(model.descentAngle[1][4], r.p14, context + "descent [1][4]");
            expectSameBits(model.ascentAngle[1][4], r.q14, context + "ascent [1][4]");
        }
        for (std::size_t i = 1; i <= static_cast<std::size_t>(model.layerCount); ++i) {
            const std::string layer = context + "layer " + std::to_string(i) + ' ';
            for (End e : bothEnds) {
                const std::string at = layer + (e == endA ? "A " : "B ");
                expectSameBits(model.farEndTime[i][e], r.farEnd[i], at + "far-end time");
                expectSameBits(model.interceptTime[i][e], r.intercept[i][e], at + "intercept");
                expectSameBits(model.apparentVelocity[i][e], r.apparentVelocity[i][e],
                               at + "apparent velocity");
            }
        }
    }
}

}  // namespace
}  // namespace quentaro
