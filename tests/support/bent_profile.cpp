// The delay-time head wave from a shot at s to a geophone at x: |x - s| / V2 + d(s) + d(x), with
// d(x) = h(x) cos(ic) / V1 the delay of the refractor's depth h under x.
#include "support/bent_profile.h"

#include <cmath>
#include <numbers>
#include <random>

namespace quentaro::testing {

// Builds the picks geophone by geophone from exact times plus noise; the generator starts from the
// seed and is drawn once per pick, so one shape and seed give the same profile again on the same
// library.
BentProfile bentProfile(const BentShape& shape, std::uint32_t seed) {
    BentProfile profile;
    setGeophoneCount(profile.spread, 24.0f);
    profile.spread.geophoneSpacing = shape.spacing;
    const double length = 23.0 * static_cast<double>(shape.spacing);
    const double v1 = static_cast<double>(shape.upperVelocity);
    const double v2 = static_cast<double>(shape.lowerVelocity);
    // From sin(ic) = V1 / V2, so V2 must not be below V1. With 0.5 over 2.0 the cosine is 0.968,
    // and a depth of 10 delays by 19.4 ms.
    const double cosine = std::sqrt(1.0 - (v1 / v2) * (v1 / v2));
    const auto delay = [&](double x) {
        const double depth =
            static_cast<double>(shape.depth) +
            static_cast<double>(shape.amplitude) *
                std::sin(2.0 * std::numbers::pi * x / static_cast<double>(shape.wavelength));
        return depth * cosine / v1;
    };
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, static_cast<double>(shape.noise));
    for (int geophone = 0; geophone < 24; ++geophone) {
        const double x = geophone * static_cast<double>(shape.spacing);
        PickRow row{static_cast<float>(x), 0.0f, 0.0f};
        for (const End shot : bothEnds) {
            const double s = shot == endA ? 0.0 : length;
            const double offset = std::fabs(x - s);
            // A shot's own geophone keeps the 0 its row began with and draws no noise.
            if (offset == 0.0) continue;
            const double time = std::min(offset / v1, offset / v2 + delay(s) + delay(x));
            (shot == endA ? row.forwardTime : row.reverseTime) =
                static_cast<float>(time + noise(random));
        }
        profile.picks.push_back(row);
    }
    // Added last, on top of the noise. Rows count from 1, so row 0 or one above 24 would index
    // outside the picks.
    for (const WildPick& wild : shape.wild) {
        PickRow& row = profile.picks[wild.row - 1];
        (wild.shot == endA ? row.forwardTime : row.reverseTime) += wild.error;
    }
    return profile;
}

}  // namespace quentaro::testing
