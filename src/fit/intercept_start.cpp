// For two layers: the critical angle is half the sum of the emergence angles seen from both
// shots, asin(V1/Vd) and asin(V1/Vu), and V2 = V1 / sin of it. Deeper layers repeat this after
// the emergence angles are carried down through the layers already found by Snell's law across
// their dipping bases; each layer's own dip enters its rays, so it is found by a few rounds.
#include "fit/intercept_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace quentaro {
namespace {

constexpr double largestSine = 0.999;
constexpr double smallestRise = 1.001;  // each velocity at least this much above the one above
constexpr int dipRounds = 4;

double clampedAsin(double sine) {
    return std::asin(std::clamp(sine, -largestSine, largestSine));
}

// The slowness of a segment, kept positive and below that of the segment above.
double slownessOf(const std::vector<Segment>& segments, std::size_t layer, double above) {
    const double slowness = segments[layer - 1].slope;
    const double ceiling = above / smallestRise;
    return std::clamp(slowness, ceiling * 0.05, ceiling);
}

double firstVelocity(const std::vector<Segment>& fromA, const std::vector<Segment>& fromB) {
    double total = 0.0;
    int count = 0;
    for (const auto* segments : {&fromA, &fromB})
        if (!segments->empty() && segments->front().slope > 0.0) {
            total += segments->front().slope;
            ++count;
        }
    return count == 0 ? 1.0 : static_cast<double>(count) / total;
}

struct Crossing {
    double descent;  // the angles of the head wave in each layer it crosses
    double ascent;
};

// Finds the velocity of layer i and the thicknesses of layer i - 1 from layer i's segments.
void addLayer(FitModelValues& v, std::size_t i, const Segment& a, const Segment& b) {
    const double sineA = v.velocity[1] * a.slope;
    const double sineB = v.velocity[1] * b.slope;
    std::array<double, 5> dip{};
    for (std::size_t m = 1; m + 1 < i; ++m)
        dip[m] = std::atan((v.thicknessA[m] - v.thicknessB[m]) / v.spreadLength);
    for (int round = 0; round < dipRounds; ++round) {
        std::array<Crossing, 5> crossing{};
        double ascent = clampedAsin(sineA) + dip[1];
        double descent = clampedAsin(sineB) - dip[1];
        for (std::size_t m = 1; m + 1 < i; ++m) {
            crossing[m] = {descent, ascent};
            const double ratio = v.velocity[m + 1] / v.velocity[m];
            descent = clampedAsin(std::sin(descent) * ratio) + dip[m] - dip[m + 1];
            ascent = clampedAsin(std::sin(ascent) * ratio) + dip[m + 1] - dip[m];
        }
        const double critical = std::clamp(0.5 * (descent + ascent), 0.01, 1.55);
        v.velocity[i] =
            std::max(v.velocity[i - 1] / std::sin(critical), v.velocity[i - 1] * smallestRise);
        double delayA = a.intercept;
        double delayB = b.intercept;
        for (std::size_t m = 1; m + 1 < i; ++m) {
            const double cosines = std::cos(crossing[m].descent) + std::cos(crossing[m].ascent);
            delayA -= v.thicknessA[m] * cosines / v.velocity[m];
            delayB -= v.thicknessB[m] * cosines / v.velocity[m];
        }
        const double perThickness = 2.0 * std::cos(critical) / v.velocity[i - 1];
        v.thicknessA[i - 1] = std::max(delayA / perThickness, 0.0);
        v.thicknessB[i - 1] = std::max(delayB / perThickness, 0.0);
        dip[i - 1] = std::atan((v.thicknessA[i - 1] - v.thicknessB[i - 1]) / v.spreadLength);
    }
}

}  // namespace

FitModelValues interceptTimeStart(const std::vector<Segment>& fromA,
                                  const std::vector<Segment>& fromB, std::int16_t layerCount,
                                  double spreadLength) {
    FitModelValues v;
    v.layerCount = layerCount;
    v.spreadLength = spreadLength;
    v.velocity[1] = firstVelocity(fromA, fromB);
    double slownessA = 1.0 / v.velocity[1];
    double slownessB = slownessA;
    for (std::size_t i = 2; i <= static_cast<std::size_t>(layerCount); ++i) {
        slownessA = slownessOf(fromA, i, slownessA);
        slownessB = slownessOf(fromB, i, slownessB);
        addLayer(v, i, {fromA[i - 1].intercept, slownessA}, {fromB[i - 1].intercept, slownessB});
    }
    return v;
}

}  // namespace quentaro
