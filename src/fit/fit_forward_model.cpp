// The classic geometry in double precision: the dips from each layer's two thicknesses, the
// critical angles, the deeper head waves' angles by the descending recursion, then the delay
// times of the layers each head wave goes through. The exact geometry hands the same values to
// the Snell's-law tracing of the model.
#include "fit/fit_forward_model.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <vector>

#include "model/exact_head_waves.h"

namespace quentaro {
namespace {

using Angles = std::array<std::array<double, 5>, 5>;

// Both angle tables are indexed [layer crossed][layer the head wave runs along]. Only entries with
// the first index below the second are filled; the rest stay 0, as does index 0.
struct FitRays {
    std::array<double, 5> dip{};
    Angles descent{};
    Angles ascent{};
};

// The order matters: dips and critical angles of all interfaces come first, because the recursion
// below starts from them. Dividing by the spread length and velocities relies on usable() having
// passed.
FitRays raysOf(const FitModelValues& v) {
    const std::size_t n = static_cast<std::size_t>(v.layerCount);
    FitRays rays;
    for (std::size_t m = 1; m < n; ++m) {
        rays.dip[m] = std::atan((v.thicknessA[m] - v.thicknessB[m]) / v.spreadLength);
        // A velocity that falls with depth makes the ratio exceed 1 and the angle NaN, which
        // carries into the times of the waves using it. Rising from 1000 to 2000 gives asin(0.5),
        // 30 degrees.
        rays.descent[m][m + 1] = std::asin(v.velocity[m] / v.velocity[m + 1]);
        rays.ascent[m][m + 1] = rays.descent[m][m + 1];
    }
    // Each angle needs the one a layer deeper for the same wave, so m runs upward through the
    // layers from k - 2. With fewer than three layers nothing is left to do.
    for (std::size_t k = n; k >= 3; --k)
        for (std::size_t m = k - 2; m >= 1; --m) {
            const double critical = std::sin(rays.descent[m][m + 1]);
            // The dips enter with opposite signs for the two directions. Without dip both angles
            // reduce to asin(Vm/Vk): velocities 1, 2, 4 give a sine of 0.5 in layer 2 and 0.5 *
            // 0.5 = 0.25 in layer 1.
            rays.descent[m][k] = std::asin(
                critical * std::sin(rays.descent[m + 1][k] - rays.dip[m] + rays.dip[m + 1]));
            rays.ascent[m][k] = std::asin(
                critical * std::sin(rays.ascent[m + 1][k] - rays.dip[m + 1] + rays.dip[m]));
        }
    return rays;
}

// Time at distance x from the shot, with the thicknesses below that shot. At x = 0 the slope term
// vanishes and the sum of delays left is the intercept time.
double layerTime(const FitModelValues& v, const FitRays& rays, std::size_t i, double x,
                 const std::array<double, 4>& thickness) {
    if (i == 1) return x / v.velocity[1];
    const double upgoing = i == 2 ? rays.descent[1][2] : rays.ascent[1][i];
    double time = std::sin(upgoing - rays.dip[1]) * x / v.velocity[1];
    for (std::size_t m = 1; m + 1 < i; ++m)
        time += thickness[m] * (std::cos(rays.descent[m][i]) + std::cos(rays.ascent[m][i])) /
                v.velocity[m];
    // In the layer just above the refractor both legs run at the critical angle, hence the doubled
    // cosine and the loop stopping one layer short. Thickness 10 over velocities 1000 and 2000
    // adds 20 * 0.866 / 1000 = 0.0173.
    return time + 2.0 * thickness[i - 1] * std::cos(rays.descent[i - 1][i]) / v.velocity[i - 1];
}

// Lines the caller rejects: a step of the solver to a velocity or spread that no model has.
FitLines unusableLines() {
    FitLines lines;
    // NaN in the reciprocal is enough, since fitLineTime uses it at every x, even at the shot,
    // where NaN times 0 is still NaN.
    lines.reciprocal.fill(std::numeric_limits<double>::quiet_NaN());
    return lines;
}

// Every divisor of both geometries' formulas is a velocity or the spread length.
bool usable(const FitModelValues& v) {
    // The negated comparison also turns away NaN, which a plain "<= 0" test would let through.
    if (!(v.spreadLength > 0.0) || !std::isfinite(v.spreadLength)) return false;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(v.layerCount); ++i)
        if (!(v.velocity[i] > 0.0) || !std::isfinite(v.velocity[i])) return false;
    for (std::size_t m = 1; m < static_cast<std::size_t>(v.layerCount); ++m)
        if (!std::isfinite(v.thicknessA[m]) || !std::isfinite(v.thicknessB[m])) return false;
    return true;
}

}  // namespace

// The need is ignored: reachLimited stays false, so fitFirstArrival lets each layer compete along
// the whole spread.
FitLines classicFitLines(const FitModelValues& values, FitNeed) {
    if (!usable(values)) return unusableLines();
    const FitRays rays = raysOf(values);
    FitLines lines;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(values.layerCount); ++i) {
        lines.reciprocal[i] = layerTime(values, rays, i, values.spreadLength, values.thicknessA);
        lines.interceptA[i] = layerTime(values, rays, i, 0.0, values.thicknessA);
        lines.interceptB[i] = layerTime(values, rays, i, 0.0, values.thicknessB);
    }
    return lines;
}

FitLines exactFitLines(const FitModelValues& values, FitNeed need) {
    if (!usable(values)) return unusableLines();
    const auto n = static_cast<std::size_t>(values.layerCount);
    // The tracing takes vectors counted from 0, so entry 0 of the records is dropped: n velocities
    // go with n - 1 thickness pairs.
    std::vector<double> velocities(values.velocity.begin() + 1, values.velocity.begin() + 1 + n);
    std::vector<std::array<double, 2>> thicknesses;
    for (std::size_t m = 1; m < n; ++m)
        thicknesses.push_back({values.thicknessA[m], values.thicknessB[m]});
    FitLines lines;
    lines.reciprocal[1] = values.spreadLength / values.velocity[1];
    const WaveReach reach = need == FitNeed::arrivals ? WaveReach::spanned : WaveReach::skipped;
    std::vector<ExactHeadWave> waves;
    // Only a rejected argument becomes unusable lines, so that a solver step can fail without
    // ending the fit; other exceptions pass on to the caller.
    try {
        waves = exactHeadWaves(velocities, thicknesses, values.spreadLength, {}, reach);
    } catch (const std::invalid_argument&) {
        return unusableLines();
    }
    lines.reachLimited = need == FitNeed::arrivals;
    for (const ExactHeadWave& wave : waves) {
        const auto i = static_cast<std::size_t>(wave.layer);
        lines.impossible[i] = !wave.exists;
        lines.interceptA[i] = wave.end[endA].interceptTime;
        lines.interceptB[i] = wave.end[endB].interceptTime;
        lines.reciprocal[i] = wave.end[endA].reciprocalTime;
        // The reversed interval, from +infinity to -infinity, contains no x, and the slack in
        // fitFirstArrival cannot open it.
        constexpr double nowhere = std::numeric_limits<double>::infinity();
        for (End end : bothEnds) {
            const bool spans = wave.exists && wave.end[end].reaches;
            lines.reachFrom[i][end] = spans ? wave.end[end].reachFrom : nowhere;
            lines.reachTo[i][end] = spans ? wave.end[end].reachTo : -nowhere;
        }
    }
    return lines;
}

FitForwardModel fitForwardModelFor(Geometry geometry) {
    return geometry == Geometry::exact ? exactFitLines : classicFitLines;
}

FitArrival fitFirstArrival(const FitLines& lines, std::int16_t layerCount, bool fromA, double x,
                           double length) {
    // A pick at a geophone where a span ends gets the wave, as on the display, whose single
    // precision rounds such a span's end onto the geophone.
    const double slack = 1e-7 * length;
    const End shot = fromA ? endA : endB;
    // The direct wave is the first candidate without any reach test, so there is always an answer.
    FitArrival first{fitLineTime(lines, 1, fromA, x, length), 1};
    for (std::int16_t layer = 2; layer <= layerCount; ++layer) {
        const auto i = static_cast<std::size_t>(layer);
        if (lines.impossible[i]) continue;
        if (lines.reachLimited &&
            !(lines.reachFrom[i][shot] - slack <= x && x <= lines.reachTo[i][shot] + slack))
            continue;
        const double time = fitLineTime(lines, layer, fromA, x, length);
        // The strict comparison keeps the shallower layer on a tie, and a NaN time never displaces
        // an earlier candidate.
        if (time < first.time) first = {time, layer};
    }
    return first;
}

// Interpolates from the intercept at the shot to the reciprocal time at the far end. For shot B
// with intercept 10, reciprocal 50, length 100 and x = 75, the offset is 25 and the time 10 + 40 *
// 0.25 = 20.
double fitLineTime(const FitLines& lines, std::int16_t layer, bool fromA, double x, double length) {
    const auto i = static_cast<std::size_t>(layer);
    const double intercept = fromA ? lines.interceptA[i] : lines.interceptB[i];
    const double fromShot = fromA ? x : length - x;
    return intercept + (lines.reciprocal[i] - intercept) * (fromShot / length);
}

}  // namespace quentaro
